#include "platform/Platform.h"
#include "qzllib/AbstractDXStaticData.h"
#include "qzllib/QZLCommonStaticData.h"
#include "qzllib/QZLShootingObject.h"

void QZLCommonStaticData::scrollTo(float tx, float ty, const QZLRect& rect) {
  QZLScroller* camera = getMainScroller();
  if (camera == nullptr) return;
  // The centre is taken on the screen, not in the world: measured in the
  // world it would move with the offset it produces, and the camera would
  // swing between two offsets every frame instead of holding the target.
  camera->setTarget(tx, ty, rect);
  const QZLVector2 shake = m_screenShake.getOffset();
  m_screenShake.update();
  // Added after the clamp, so a shake may show a few pixels past the map.
  QZLRect world = camera->getWorldRect();
  world.x += shake.x;
  world.y += shake.y;
  camera->setWorldRect(world);
}

void QZLCommonStaticData::drawAtObject(const QZLShootingObject& obj, const QZLSequence* sequence, float groundY) {
  // The image sets live in the platform-bound half of the static data.
  const auto* withImages = dynamic_cast<const AbstractDXStaticData*>(this);
  const QZLScroller* camera = getMainScroller();
  if (withImages == nullptr || camera == nullptr || sequence == nullptr) return;
  const QZLRect& world = camera->getWorldRect();
  const int x = static_cast<int>(obj.m_fX + world.x);
  const int y = static_cast<int>(groundY + world.y);
  withImages->m_imageSets.drawSequence(sequence, x, y, obj.m_nFacing, kBlendAlpha, 180, 0.0, 1.0);
}
