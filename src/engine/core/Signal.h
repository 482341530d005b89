#pragma once

#include <functional>
#include <list>

#include "engine/core/Ref.h"

/// A notice that any number of listeners can hear. A listener is dropped when its owner dies.
template <class... Args>
class Signal {
public:
    void Connect(const Referent* owner, std::function<void(Args...)> listener) {
        connections.push_back({owner, std::move(listener)});
    }

    void Disconnect(const Referent* owner) {
        for (Connection& connection : connections) {
            if (connection.owner == owner) connection.owner = nullptr;
        }
    }

    void DisconnectAll() {
        for (Connection& connection : connections) connection.owner = nullptr;
    }

    /// Listeners may connect and disconnect meanwhile; a new one first hears the next notice.
    void operator()(Args... args) {
        if (depth++ == 0) connections.remove_if([](const Connection& connection) { return !connection.owner; });
        auto connection = connections.begin();
        for (size_t left = connections.size(); left > 0; --left, ++connection) {
            if (connection->owner) connection->listener(args...);
        }
        --depth;
    }

private:
    struct Connection {
        Ref<const Referent> owner;
        std::function<void(Args...)> listener;
    };

    std::list<Connection> connections;
    int depth = 0;
};
