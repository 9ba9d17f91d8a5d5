#pragma once
// The Japanese texts of the gallery and the lab panels. This file is UTF-8
// for reading; the build turns every text into Shift-JIS, and the code
// includes the generated "GPanelTexts.h".

namespace gpaneltext {

// The gallery.
inline constexpr char kGalleryKills[] = "撃破数 %d";
inline constexpr char kGalleryNotShown[] = "撃破数 0：表示不可";
inline constexpr char kGalleryUnlocked[] = "開放率:%d";
inline constexpr const char* kGalleryHelp[3] = {
    "↑↓：敵種類変更",
    "←→：敵カラー変更",
    "X　 ：タイトルへ戻る",
};

// The lab.
inline constexpr char kLabKills[] = "撃破数 %d";
inline constexpr char kLabNotSpawnable[] = "撃破数 0：生成不可";
inline constexpr const char* kLabHelp[5] = {
    "↑、↓ ：敵選択",
    "←、→ ：カラー選択（有れば）",
    "Z(1ボタン) ：生成（撃破した敵のみ）",
    "X(2ボタン) ：タイトルへ戻る",
    "C(3ボタン) ：リセット",
};

}  // namespace gpaneltext
