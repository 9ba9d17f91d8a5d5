#include "GSystemSetting.h"

#include <string>

#include "GSaveFile.h"
#include "qzllib/QZLError.h"

namespace {

constexpr const char* kSystemFileName = "system.sav";
// "ゲーム設定ファイルが破損しています。初期化を試みます。" in Shift-JIS.
constexpr const char* kMissingSystemFileText =
    "\x83\x51\x81\x5B\x83\x80\x90\xDD\x92\xE8\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x94\x6A\x91\xB9\x82\xB5"
    "\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42\x8F\x89\x8A\xFA\x89\xBB\x82\xF0\x8E\x8E\x82\xDD\x82\xDC\x82\xB7"
    "\x81\x42";

}  // namespace

bool GSystemSetting::load() {
  std::string bytes;
  if (!readSaveFile(kSystemFileName, bytes)) {
    showMessageBox("Warning", 0, "%s", kMissingSystemFileText);
    if (!save()) {
      showMessageBox("Error", 0, "%s", "Cannot write system data");
      return false;
    }
    return true;
  }
  // The program never writes over an existing system.sav, so a short one
  // loses nothing: what it lacks reads as 0.
  GSaveReader reader(bytes);
  m_nWindowSizeIndex = reader.readInt32();
  m_nWindowed = reader.readInt32();
  return true;
}

bool GSystemSetting::save() {
  GSaveWriter writer;
  writer.writeInt32(m_nWindowSizeIndex);
  writer.writeInt32(m_nWindowed);
  return replaceSaveFile(kSystemFileName, writer.bytes());
}
