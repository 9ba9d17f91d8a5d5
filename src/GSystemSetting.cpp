#include "GSystemSetting.h"

#include <string>

#include "GSaveFile.h"
#include "GTexts.h"
#include "qzllib/QZLError.h"

namespace {

constexpr const char* kSystemFileName = "system.sav";

}  // namespace

bool GSystemSetting::load() {
  std::string bytes;
  if (!readSaveFile(kSystemFileName, bytes)) {
    showMessageBox("Warning", 0, "%s", gtext::kMissingSystemFile);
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
