#include "GEventRunner.h"

#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLEventPack.h"
#include "qzllib/QZLEventPackManager.h"
#include "qzllib/QZLText.h"

namespace {

constexpr int kDecideButton = 4;
constexpr int kCancelButton = 5;
constexpr int kWindowImageSet = 0;
constexpr int kCentredWindowKey = 13;
constexpr int kBottomWindowKey = 15;
constexpr int kNextCursorKey = 12;
constexpr int kNextItemSE = 12;
constexpr int kLastItemSE = 13;
constexpr int kCentredWrapBytes = 32;
constexpr int kBottomWrapBytes = 72;
constexpr int kTalkLineHeight = 18;
constexpr int kBottomWindowAlpha = 200;
// The ending packs, and the pack that follows each of them.
constexpr int kFirstEndingPack = 100;
constexpr int kLastChainedEndingPack = 106;
constexpr int kClosingPack = 108;

// Width and height of a sequence's first frame as its source rectangle
// gives them; 0 when there is no sequence.
void firstFrameSize(const QZLSequence* sequence, int& w, int& h) {
  w = 0;
  h = 0;
  if (sequence == nullptr || sequence->getFrames().empty()) return;
  const QZLRect& source = sequence->getFrames().front().m_rcSource;
  w = static_cast<int>(source.w);
  h = static_cast<int>(source.h);
}

}  // namespace

void GEventRunner::update() {
  if (m_lpPack == nullptr) return;
  // get() reports a negative index and gives no item: the pack then ends.
  QZLScenarioItem* item = m_lpPack->m_bRunning ? m_lpPack->get() : nullptr;
  GGame& game = hub().m_game;
  if (item == nullptr) {
    game.m_bEventRunning = false;
    m_lpPack->m_bRunning = false;
    m_lpPack = nullptr;
    return;
  }
  game.m_bEventRunning = true;
  switch (item->getCommand()) {
    case QZLScenarioCommand::TALK:
      processTalk(*item);
      break;
    case QZLScenarioCommand::IMAGE:
      // The numbers are data: they are checked where the picture is drawn.
      m_bShowImage = true;
      m_nImageSet = item->m_nImageSprite;
      m_nImageKey = item->m_nImageSequence;
      m_lpPack->next();
      break;
    default:
      // The runner plays no other command: the pack rests on this item
      // until the packs are loaded again or another pack is started.
      break;
  }
}

void GEventRunner::processTalk(QZLScenarioItem& item) {
  if (m_lpPack == nullptr) return;
  GStaticData& sd = hub();
  const int width = sd.m_setting.m_nWindowWidth;
  const int height = sd.m_setting.m_nWindowHeight;
  const bool centred = item.m_nA1 == 0 && item.m_nA2 == 13;
  int cursorX = 600;
  int cursorY = 450;
  if (centred) {
    QZLSequence* window = sd.getSequence(kWindowImageSet, kCentredWindowKey);
    sd.m_imageSets.drawSequence(window, width / 2, height / 2, 0, kBlendNone, 255, 0.0, 1.0);
    int w = 0;
    int h = 0;
    firstFrameSize(window, w, h);
    const int left = width / 2 - w / 2;
    const int top = height / 2 - h / 2;
    if (item.m_nA3 == 0) {
      drawTalkText(left + 86, top + 49, item, 180, 80, 255, kCentredWrapBytes);
    } else {
      drawTalkText(left + 86, top + 49, item, 80, 255, 80, kCentredWrapBytes);
    }
    cursorX = left + 360;
    cursorY = top + 240;
  } else {
    QZLSequence* window = sd.getSequence(kWindowImageSet, kBottomWindowKey);
    int w = 0;
    int h = 0;
    firstFrameSize(window, w, h);
    sd.m_imageSets.drawSequence(window, width / 2, height - h / 2, 0, kBlendAlpha, kBottomWindowAlpha, 0.0, 1.0);
    drawTalkText(10, height - h + 10, item, 255, 255, 255, kBottomWrapBytes);
  }

  const bool last = m_lpPack->m_nNowIndex == m_lpPack->getItemCount() - 1;
  if (!last) {
    if (QZLSequence* cursor = sd.getSequence(kWindowImageSet, kNextCursorKey)) {
      sd.m_imageSets.drawSequencePlain(cursor, cursorX, cursorY);
      if (!sd.m_game.isFrozen()) cursor->update(1);
    }
  }

  // A held Ctrl is a level, not a press: it runs through a talk an item a
  // frame, silently.
  const bool ctrl = isKeyDown(kKeyLControl);
  if (!sd.m_padInput.isTriggered(kDecideButton) && !sd.m_padInput.isTriggered(kCancelButton) && !ctrl) return;

  m_lpPack->next();
  const int packIndex = m_lpPack->getPackIndex();
  if (!m_lpPack->m_bRunning && packIndex >= kFirstEndingPack && packIndex <= kLastChainedEndingPack) {
    // A missing closing pack is reported by the look-up; the ended pack is
    // then kept for the next step, which clears the event flag with it.
    if (QZLEventPack* closing = m_packs.getEventPack(kClosingPack)) {
      closing->m_nNowIndex = 0;
      closing->m_bRunning = true;
      m_lpPack = closing;
    }
  }
  if (!ctrl && centred) sd.m_mixer.playSEUnlessPlaying(last ? kLastItemSE : kNextItemSE);
}

void GEventRunner::drop() {
  m_lpPack = nullptr;
  m_bShowImage = false;
}

void drawTalkText(int x, int y, const QZLScenarioItem& item, int r, int g, int b, int wrapWidth) {
  QZLLineList pieces;
  wrapLines(item.getLines(), pieces, wrapWidth);
  const DXColor color = packColor(r, g, b);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    drawText(x, y + kTalkLineHeight * static_cast<int>(i), pieces[i].c_str(), color);
  }
}
