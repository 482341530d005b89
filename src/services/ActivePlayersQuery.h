#pragma once

#include <string>
#include <string_view>

#include "platform/Network.h"

/// The game's query service for how many people play. With no address in the settings, nothing leaves this machine:
/// the answer is made here, with the number of rivals in both of the service's paths.
namespace ActivePlayersQuery {

/// "<address>/query?id=<key>", or empty when no address is set.
std::string Uri(std::string_view queryKey);
void Get(std::string_view queryKey, NetworkService::Done done);
/// The answer made here: the service's JSON with this number of players.
std::string LocalAnswer(int players);

}  // namespace ActivePlayersQuery
