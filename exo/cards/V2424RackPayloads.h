#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvel::EXO {

class V2424Rack;

// The MicPreSettings payload of the mic-pre card holding card-wide input socket `socket`:
// card number, then the analogue gain codes and pad and phantom flags of its 8 sockets.
// Empty without a rack, or until every socket of the card has its values.
std::vector<std::uint8_t> GetMicPreData(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket);
// The LcdText payload of one socket: direction, index, channel text, socket text and
// their colours. Empty without a rack or for a socket the rack does not have.
std::vector<std::uint8_t> getLCDData(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket, bool isInput);

} // namespace Quorvel::EXO
