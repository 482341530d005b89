#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "platform/Network.h"
#include "ui/framework/UIPanel.h"

/// For playtests: pauses the game, says where the player is, and posts a category and a comment to a form service.
class UIFeedbackForm : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    void Send();
    /// Draws the level camera's view once into `renderTexture`, and gives the camera back to the screen. The picture
    /// is kept here, not sent.
    void TakeScreenshot();
    const RenderTexture* screenshot() const { return renderTexture.get(); }
    std::string levelName() const;
    std::string segmentName() const;
    /// What Send posts, in order.
    std::vector<std::pair<std::string, std::string>> FormFields() const;

private:
    /// The form service's keys, each a setting of whoever runs one.
    struct FieldKeys {
        std::string category, comment, level, segment, distance, date, time;
        AUTHORED_STRUCT(category, comment, level, segment, distance, date, time)
    };

    Ref<Label> labelLevel, labelSegment;
    Ref<ToggleGroup> toggleGroup;
    Ref<TextField> inputField;
    std::string sheetAddress;  ///< Where the answers can be read; they go to the services' feedback form.
    FieldKeys keys;
    AUTHORED(UIPanel, labelLevel, labelSegment, Required(toggleGroup), Required(inputField), sheetAddress, keys)

    void Start() override;

    bool previousPauseState = false;
    std::shared_ptr<RenderTexture> renderTexture;
};
