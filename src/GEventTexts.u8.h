#pragma once
// The Japanese texts of the event scene. This file is UTF-8 for reading;
// the build turns every text into Shift-JIS, and the code includes the
// generated "GEventTexts.h".

namespace geventtext {

// The R.I.P. list: what killed the player and the cause shown.
inline constexpr char kLabelWithShot[] = "[ %s ]の[ %s ]";
inline constexpr char kKilledBy[] = "により死亡。死因：";
inline constexpr char kMysteriousDeath[] = "謎の死：";
inline constexpr char kCause[] = "[ %s ]。";
inline constexpr char kUnknownCause[] = "死因不明";

// The opening story: four pages of two lines, one page per frame of the
// opening picture.
inline constexpr const char* kOpeningPages[4][2] = {
    {"辺境の惑星ソルヴェンとの通信が途絶えて三日。", "調査に降りた部隊は、誰一人戻らなかった。"},
    {"最後に届いたのは、ひとつの座標と短い言葉だけ。", "「まだ、間に合う」"},
    {"降下艇は崩れかけた床の上に降りた。", "影が動き、扉の向こうで何かが待っている。"},
    {"五つの地域を越えた先に、答えがある。", "Zで撃て。Sで掴め。そして生きて帰れ。"},
};

}  // namespace geventtext
