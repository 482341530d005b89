#include "dev/check/ContentCheck.h"

#include "support/TestEngine.h"

TEST(AllContent, LoadsAndPassesItsChecks) {
    const TestEngine engine;
    const CheckReport report = CheckContent();
    EXPECT_GT(report.filesLoaded, 0);
    for (const std::string& error : report.errors) ADD_FAILURE() << error;
}
