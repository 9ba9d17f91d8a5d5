#pragma once
// The engine's Japanese report texts. This file is UTF-8 for reading; the
// build turns every text into Shift-JIS, the code page of the program's
// strings, and the code includes the generated "qzllib/QZLTexts.h".

namespace qzltext {

// Event boxes. The "\\n" is a backslash and an n: the message has always
// read that way.
inline constexpr char kEventBoxTooFewArguments[] =
    "イベントボックスの引数が足りない(line=%d,string=%s)\\n(x),(y),(w),(h),(イベントインデックス)";

// Event packs.
inline constexpr char kEventPackNegativeIndex[] = "QZLEventPack::get 内部エラー(nowIndex=%d < 0)";

// Event scripts.
inline constexpr char kUnknownScriptCommand[] = "エラー：存在しないスクリプト命令[%s]\nMAPS_LEFTstring=%s";
#define QZL_SHORT_SCRIPT_LINE(fields) \
  "エラー：イベントスクリプト[%s]に引数が足りない。\nMAPS_LEFT%s," fields "\nMAPS_LEFTstring=%s"
inline constexpr char kShortTalk[] = QZL_SHORT_SCRIPT_LINE("(),(),(),(),(発言1),...");
inline constexpr char kShortEmotion[] =
    QZL_SHORT_SCRIPT_LINE("(),(),(),(),(スプライト番号),(シーケンス番号),(インデックス),(発言1),...");
inline constexpr char kShortMap[] = QZL_SHORT_SCRIPT_LINE("(シーン),(マップ)");
inline constexpr char kShortMusic[] = QZL_SHORT_SCRIPT_LINE("(インデックス)");
inline constexpr char kShortSE[] = QZL_SHORT_SCRIPT_LINE("(インデックス),(ウエイトフレーム)");
#undef QZL_SHORT_SCRIPT_LINE

// Block files.
inline constexpr char kBadBlockName[] = "%s:[line:%5d] ブロック名が不正 : %s";
inline constexpr char kBadBlockInfo[] = "%s:[line:%5d] ブロック情報不正 :%s";
inline constexpr char kBadLeftTopVector[] = "%s:[line:%5d] ベクトル設定が不正 :%s";
inline constexpr char kBadIntervalVector[] = "[line:%5d] ベクトル設定が不正 :%s";
inline constexpr char kMissingBlocksPerLine[] = "必要なデータ（NUMBER_OF_BLOCKS_PER_LINE）が存在しない";

// Map items.
inline constexpr char kMapItemTooFewElements[] = "マップアイテム情報に問題あり（few num of elements）[%s][line = %d][%s]";
inline constexpr char kMapItemNoChipType[] = "マップアイテム情報に問題あり（no chip type found）[%s][line = %d][%s]";

}  // namespace qzltext
