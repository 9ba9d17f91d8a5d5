// Shift-JIS (CP932) to UTF-8 at the output boundaries: the log, stderr,
// message boxes and the font renderer. Inside the program every string stays
// in Shift-JIS, because lengths in bytes drive the layout.
#include "platform/Platform.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

class Cp932Decoder {
 public:
  Cp932Decoder() : m_cd(iconv_open("UTF-8", "CP932")) {}
  ~Cp932Decoder() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  std::string decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3 / 2 + 4);
    std::size_t i = 0;
    while (i < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) {
        out += static_cast<char>(c);
        ++i;
        continue;
      }
      // One character at a time, so a broken byte costs one replacement
      // glyph and never the rest of the line; a lead byte pairs only with a
      // byte that can follow it, so a CR after a lone lead byte is kept.
      const std::size_t len = (isSjisLeadByte(c) && i + 1 < text.size() &&
                               isSjisTrailByte(static_cast<unsigned char>(text[i + 1])))
                                  ? 2
                                  : 1;
      if (!decodeOne(text.data() + i, len, out)) {
        out += kReplacement;
      }
      i += len;
    }
    return out;
  }

 private:
  bool decodeOne(const char* src, std::size_t len, std::string& out) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) return false;
    char in[2] = {src[0], len > 1 ? src[1] : '\0'};
    char buf[16];
    char* inPtr = in;
    std::size_t inLeft = len;
    char* outPtr = buf;
    std::size_t outLeft = sizeof buf;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t r = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r == static_cast<std::size_t>(-1) || inLeft != 0) return false;
    out.append(buf, sizeof buf - outLeft);
    return true;
  }

  iconv_t m_cd;
};

}  // namespace

std::string cp932ToUtf8(const std::string& text) {
  static std::mutex mutex;
  static Cp932Decoder decoder;
  std::lock_guard<std::mutex> lock(mutex);
  return decoder.decode(text);
}
