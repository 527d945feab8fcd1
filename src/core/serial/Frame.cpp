/*
 * Builds and checks frames of the form code, length, data, sum, where the sum is the 8-bit total
 * of every byte before it.
 */
#include "Frame.h"

namespace tarvex::serial {

uint8_t frameSum(std::string_view bytes) {
  uint8_t sum = 0;
  // The sum wraps modulo 256, so 0xF0 plus 0x20 gives 0x10.
  for (char c : bytes) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
  return sum;
}

std::string buildFrame(uint8_t code, std::string_view data) {
  std::string frame;
  frame.reserve(data.size() + 3);
  frame.push_back(static_cast<char>(code));
  frame.push_back(static_cast<char>(data.size() & 0xFF));
  frame.append(data.substr(0, 255));
  frame.push_back(static_cast<char>(frameSum(frame)));
  return frame;
}

size_t announcedFrameLength(std::string_view bytes) {
  // A Length byte of 4 means a 7-byte frame.
  return bytes.size() < 2 ? 0 : size_t(byteAt(bytes, 1)) + 3;
}

bool sumMatches(std::string_view bytes, size_t frameLength) {
  return frameLength >= 1 && bytes.size() >= frameLength &&
         frameSum(bytes.substr(0, frameLength - 1)) == byteAt(bytes, frameLength - 1);
}

std::string buildErrorReply(uint8_t requestCode, uint8_t e1, uint8_t e2) {
  const char data[2] = {static_cast<char>(e1), static_cast<char>(e2)};
  // An error reply carries the request code with 0x80 set, so a refused AddCommand (0x10) is
  // answered with 0x90 followed by E1 and E2.
  return buildFrame(static_cast<uint8_t>(requestCode | kErrorBit), std::string_view(data, 2));
}

}  // namespace tarvex::serial
