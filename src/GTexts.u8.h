#pragma once
// The game's Japanese texts. This file is UTF-8 for reading; the build
// turns every text into Shift-JIS, the code page of the program's strings,
// and the code includes the generated "GTexts.h".

namespace gtext {

// Saved state.
inline constexpr char kMissingUserFile[] = "セーブファイルが存在しないか破損しています。初期化します。";
inline constexpr char kMissingSystemFile[] = "ゲーム設定ファイルが破損しています。初期化を試みます。";

}  // namespace gtext
