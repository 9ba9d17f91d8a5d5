/*
 * Draws the armoured figure inside a 64-unit square with its feet on the line y 61, from an Outfit
 * (colours, gear flags and bulk) and a Pose (view, limb swings, aim and body changes). drawFigure
 * places the joints from the pose, then paints back to front. In side view that is the far arm and
 * scarf, far leg, body, near leg, then head and near arm or gun, with lean rotating only the
 * upper-body groups about the hip. In front and back view it is legs, body, arms, head, then the
 * gun, which a back view paints first when it points upward. Each call pushes the sketch's
 * transform and pops it before returning, and aimedPose turns a direction code into a view and
 * aim.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
// The ground line. Ankles are kept 3.5 above it so the boot, centred 2 lower, rests on it.
constexpr float kFeetY = 61.0f;
constexpr float kLegLength = 12.5f;
constexpr float kArmLength = 10.0f;

// 0 degrees points right and 90 points down, because y grows downward: along({32,45}, 90, 12.5) is
// (32, 57.5).
Pt along(Pt from, float degrees, float length) {
  const float r = degrees * kPi / 180.0f;
  return {from.x + std::cos(r) * length, from.y + std::sin(r) * length};
}

// Parts on the far side of a side view are darkened to 78% so they read as behind.
Rgb far(Rgb c) { return scaled(c, 0.78f); }

struct Joints {
  float hipY, torsoY, shoulderY, headY;
};

// Side-view boots (toe -1) sit 1.8 left of the ankle and are wider, a foot seen in profile. Front
// boots are centred and narrower.
void drawBoot(Sketch& s, Pt ankle, float toe, Rgb c) {
  // toe: -1 points left (side view), 0 straight at the viewer.
  s.ball(ankle.x + toe * 1.8f, ankle.y + 2.0f, toe == 0.0f ? 3.6f : 4.2f, 2.5f, c);
}

// The arm runs kArmLength along aim, and the barrel reaches from 2 behind the hand to 9 past it.
// The rim is switched on only for the arm and barrel and then off again, so the grip and muzzle
// glow get none. Without gunOn only the fist is drawn.
void drawGun(Sketch& s, const Outfit& o, Pt shoulder, float aim) {
  const Pt hand = along(shoulder, aim, kArmLength);
  s.setRim(1.0f);
  s.limb(shoulder, hand, 2.8f, 2.4f, o.suit);
  s.setRim(0.0f);
  if (o.gunOn) {
    const Pt back = along(hand, aim, -2.0f), tip = along(hand, aim, 9.0f);
    s.setRim(1.0f);
    s.limb(back, tip, 2.6f, 2.1f, o.gun);
    s.setRim(0.0f);
    // The grip under the hand and a glowing muzzle.
    s.ball(hand.x, hand.y, 2.5f, 2.5f, o.boots);
    s.ball(tip.x, tip.y, 1.7f, 1.7f, o.glow);
  } else {
    s.ball(hand.x, hand.y, 2.6f, 2.6f, o.boots);
  }
}

// A behind arm is darker and gets no rim, so it sinks behind the body drawn over it.
void drawFreeArm(Sketch& s, const Outfit& o, Pt shoulder, Pt hand, bool behind) {
  const Rgb suit = behind ? far(o.suit) : o.suit;
  const Rgb glove = behind ? far(o.boots) : o.boots;
  if (!behind) s.setRim(1.0f);
  s.limb(shoulder, hand, 2.7f, 2.3f, suit);
  s.setRim(0.0f);
  s.ball(hand.x, hand.y, 2.5f, 2.5f, glove);
}

// Without a helmet the shell is a skin tone, and the visor colour paints the eyes instead of a
// visor.
void drawHead(Sketch& s, const Outfit& o, const Pose& p, float x, float y) {
  const Rgb shell = o.helmet ? o.armour : Rgb{236, 196, 160};
  s.setRim(1.0f);
  s.ball(x, y, 10.0f, 10.0f, shell);
  s.setRim(0.0f);
  if (o.horns) {
    // A side view gets one horn, from (x+2, y-6) to (x-2, y-15); the other views get two.
    const float side = p.view == Pose::View::Side ? 0.0f : 1.0f;
    s.limb({x - 6.0f * side + 2.0f, y - 6.0f}, {x - 9.0f * side - 2.0f, y - 15.0f}, 2.4f, 0.8f, {240, 230, 200});
    if (side > 0.0f) s.limb({x + 6.0f, y - 6.0f}, {x + 9.0f, y - 15.0f}, 2.4f, 0.8f, {240, 230, 200});
  }
  if (o.crown) {
    const Rgb gold{250, 200, 60};
    s.poly({{x - 7, y - 7}, {x - 8, y - 15}, {x - 4, y - 10}, {x, y - 16}, {x + 4, y - 10}, {x + 8, y - 15}, {x + 7, y - 7}},
           gold);
    s.dot(x, y - 11, 1.6f, {230, 60, 80});
  }
  switch (p.view) {
    case Pose::View::Front:
      if (o.helmet) {
        s.ball(x, y + 1.5f, 7.5f, 4.0f, o.visor);
        s.dot(x - 3.5f, y + 0.2f, 1.3f, {255, 250, 230});
      } else {
        const float h = p.eyesShut ? 0.6f : 2.2f;
        s.rect(x - 4.5f, y, 2.0f, h, o.visor);
        s.rect(x + 2.5f, y, 2.0f, h, o.visor);
      }
      break;
    case Pose::View::Side:
      if (o.helmet) {
        s.ball(x - 6.0f, y + 1.5f, 4.6f, 4.2f, o.visor);
        s.dot(x - 8.0f, y + 0.2f, 1.2f, {255, 250, 230});
        s.ball(x + 2.5f, y + 1.0f, 2.6f, 2.6f, o.suit);  // the ear piece
        s.stroke({x + 4.0f, y - 7.5f}, {x + 7.0f, y - 13.0f}, 1.0f, o.gun);
        s.dot(x + 7.0f, y - 13.0f, 1.8f, o.glow);
      } else {
        s.rect(x - 7.0f, y, 2.0f, p.eyesShut ? 0.6f : 2.2f, o.visor);
        s.poly({{x - 9.5f, y + 2.0f}, {x - 12.5f, y + 4.0f}, {x - 9.0f, y + 5.0f}}, {230, 186, 150});
      }
      break;
    case Pose::View::Back:
      if (o.helmet) {
        s.stroke({x, y - 9.0f}, {x, y + 6.0f}, 1.2f, scaled(o.armour, 0.82f));
        s.ball(x - 9.0f, y + 1.0f, 2.2f, 2.6f, o.suit);
        s.ball(x + 9.0f, y + 1.0f, 2.2f, 2.6f, o.suit);
      }
      break;
  }
}

}  // namespace

void drawFigure(Sketch& s, const Outfit& o, const Pose& p) {
  s.push();
  if (p.spin != 0.0f) s.turn(p.spin, 32.0f, 40.0f);
  if (p.squash != 1.0f) s.stretch(1.0f + (1.0f - p.squash) * 0.5f, p.squash, 32.0f, kFeetY);
  if (p.lift != 0.0f) s.shift(0.0f, -p.lift);

  // All joints move down with bob and crouch. With bob 1 and crouch 2, the hip is at 48 and the
  // head at 24 plus headDrop.
  const float down = p.bob + p.crouch;
  Joints j{45.0f + down, 37.0f + down, 31.5f + down, 21.0f + down + p.headDrop};
  const float bulk = o.bulk;

  if (p.view == Pose::View::Side) {
    const Pt hipNear{31.0f, j.hipY}, hipFar{33.0f, j.hipY};
    auto ankleOf = [&](Pt hip, float swing) {
      // A negative crouch lengthens the leg by 0.4 per unit, so crouch -5 gives 14.5. A leg swung
      // back 30 degrees lifts its foot 2.1, and the clamp keeps any foot from going below 57.5.
      Pt a = along(hip, 90.0f + swing, kLegLength + std::max(0.0f, -p.crouch * 0.4f));
      // A leg swung back bends at the knee: the foot lifts.
      a.y -= std::max(0.0f, -swing) * 0.07f;
      a.y = std::min(a.y, kFeetY - 3.5f);
      return a;
    };
    // Forward is to the left: a positive swing turns the leg clockwise.
    const Pt ankleFar = ankleOf(hipFar, p.legB), ankleNear = ankleOf(hipNear, p.legA);
    const Pt shoulderNear{30.5f, j.shoulderY}, shoulderFar{34.0f, j.shoulderY};

    // Lean rotates the upper body in three separate push/pop groups. This keeps the legs drawn
    // between them upright and preserves the far-to-near layering.
    s.push();
    s.turn(-p.lean, 32.0f, j.hipY);
    // The far arm behind everything.
    if (p.armsUp) {
      drawFreeArm(s, o, shoulderFar, {shoulderFar.x - 2.0f, shoulderFar.y - 11.0f}, true);
    } else if (p.reach) {
      drawFreeArm(s, o, shoulderFar, {shoulderFar.x - 11.0f, shoulderFar.y + 1.0f}, true);
    } else {
      // freeArm is the swing in degrees away from hanging straight down.
      const float f = p.freeArm;
      drawFreeArm(s, o, shoulderFar, along(shoulderFar, 90.0f + f, kArmLength), true);
    }
    // The scarf streams behind.
    if (o.scarfOn) {
      // The scarf end waves with the near leg's swing.
      const float wave = std::sin(p.legA * 0.1f) * 1.5f;
      s.limb({35.0f, j.headY + 10.0f}, {44.0f, j.headY + 12.5f + wave}, 2.3f, 1.4f, far(o.scarf));
    }
    s.pop();
    s.limb(hipFar, ankleFar, 3.2f, 2.6f, far(o.suit));
    drawBoot(s, ankleFar, -1.0f, far(o.boots));
    s.push();
    s.turn(-p.lean, 32.0f, j.hipY);
    s.ball(37.5f, j.torsoY - 2.5f, 3.6f, 5.2f, scaled(o.armour, 0.9f));  // back pack
    s.ball(32.0f, j.torsoY, 6.8f * bulk, 9.0f, o.suit);
    s.ball(29.5f, j.torsoY - 2.0f, 4.4f * bulk, 4.6f, o.armour);
    s.rect(26.0f, j.torsoY + 5.0f, 12.0f * bulk, 2.0f, o.boots);
    s.pop();
    s.limb(hipNear, ankleNear, 3.2f, 2.6f, o.suit);
    drawBoot(s, ankleNear, -1.0f, o.boots);
    s.push();
    s.turn(-p.lean, 32.0f, j.hipY);
    drawHead(s, o, p, 31.0f, j.headY);
    if (o.scarfOn) s.ball(32.0f, j.headY + 9.5f, 5.8f, 2.4f, o.scarf);
    if (p.armsUp) {
      drawFreeArm(s, o, shoulderNear, {shoulderNear.x - 4.0f, shoulderNear.y - 11.0f}, false);
    } else if (p.reach) {
      drawFreeArm(s, o, shoulderNear, {shoulderNear.x - 11.0f, shoulderNear.y + 2.0f}, false);
    } else if (p.pinned) {
      drawFreeArm(s, o, shoulderNear, {shoulderNear.x + 1.0f, shoulderNear.y + 10.0f}, false);
    } else {
      drawGun(s, o, shoulderNear, p.aim);
    }
    s.pop();
    // This pop matches the push at the top of drawFigure, so the early return does not leave the
    // transform applied.
    s.pop();
    return;
  }

  const bool front = p.view == Pose::View::Front;
  const Pt hipL{28.5f, j.hipY}, hipR{35.5f, j.hipY};
  // Ankles hang straight under the hips but no lower than 57.5 (with hip 45, exactly 57.5). legA
  // and legB lift a foot by their value.
  const Pt ankleL{28.0f - p.crouch * 0.3f, std::min(kFeetY - 3.5f, j.hipY + kLegLength) - p.legA};
  const Pt ankleR{36.0f + p.crouch * 0.3f, std::min(kFeetY - 3.5f, j.hipY + kLegLength) - p.legB};
  const Pt shoulderL{32.0f - 8.5f * bulk, j.shoulderY}, shoulderR{32.0f + 8.5f * bulk, j.shoulderY};
  // The gun goes in the left hand when the aim points left, with cosine below -0.1, about 96 to
  // 264 degrees.
  const bool gunLeft = std::cos(p.aim * kPi / 180.0f) < -0.1f;
  const Pt gunShoulder = gunLeft ? shoulderL : shoulderR;
  const Pt freeShoulder = gunLeft ? shoulderR : shoulderL;
  const float freeSide = gunLeft ? 1.0f : -1.0f;
  const bool armsBusy = p.armsUp || p.reach || p.pinned;
  // In back view with the arms free, an aim whose sine is below -0.3 (about 198 to 342 degrees,
  // pointing up) is drawn first so the body hides it.
  const bool gunBehind = !front && !armsBusy && std::sin(p.aim * kPi / 180.0f) < -0.3f;

  if (gunBehind) drawGun(s, o, gunShoulder, p.aim);
  if (!front && o.scarfOn) s.limb({32.0f, j.headY + 10.0f}, {33.0f, j.headY + 23.0f}, 2.4f, 1.6f, o.scarf);
  s.limb(hipL, ankleL, 3.3f, 2.7f, o.suit);
  s.limb(hipR, ankleR, 3.3f, 2.7f, o.suit);
  drawBoot(s, ankleL, 0.0f, o.boots);
  drawBoot(s, ankleR, 0.0f, o.boots);
  s.ball(32.0f, j.torsoY, 8.5f * bulk, 9.0f, o.suit);
  if (front) {
    s.ball(32.0f, j.torsoY - 2.0f, 6.0f * bulk, 4.6f, o.armour);
    s.rect(32.0f - 7.5f * bulk, j.torsoY + 5.0f, 15.0f * bulk, 2.0f, o.boots);
    s.dot(32.0f, j.torsoY + 6.0f, 1.6f, o.glow);
  } else {
    // A back view shows a flat pack plate instead of the chest plate and belt.
    s.slab({{32.0f - 6.0f * bulk, j.torsoY - 8.0f},
            {32.0f + 6.0f * bulk, j.torsoY - 8.0f},
            {32.0f + 5.5f * bulk, j.torsoY + 3.0f},
            {32.0f - 5.5f * bulk, j.torsoY + 3.0f}},
           scaled(o.armour, 0.92f));
  }
  // Shoulder plates.
  s.ball(shoulderL.x + 1.0f, shoulderL.y, 3.4f, 2.8f, o.armour);
  s.ball(shoulderR.x - 1.0f, shoulderR.y, 3.4f, 2.8f, o.armour);
  if (p.armsUp) {
    drawFreeArm(s, o, shoulderL, {shoulderL.x - 3.0f, shoulderL.y - 11.0f}, false);
    drawFreeArm(s, o, shoulderR, {shoulderR.x + 3.0f, shoulderR.y - 11.0f}, false);
  } else if (p.reach) {
    drawFreeArm(s, o, shoulderL, {shoulderL.x + 2.0f, shoulderL.y + 8.0f}, false);
    drawFreeArm(s, o, shoulderR, {shoulderR.x - 2.0f, shoulderR.y + 8.0f}, false);
  } else if (p.pinned) {
    drawFreeArm(s, o, shoulderL, {shoulderL.x + 1.5f, shoulderL.y + 10.0f}, false);
    drawFreeArm(s, o, shoulderR, {shoulderR.x - 1.5f, shoulderR.y + 10.0f}, false);
  } else {
    // freeArm*0.08 shortens the hanging arm, so freeArm 25 raises the hand by 2.
    const float swing = p.freeArm * 0.08f;
    drawFreeArm(s, o, freeShoulder, {freeShoulder.x + freeSide * 1.5f, freeShoulder.y + kArmLength - std::fabs(swing)},
                false);
  }
  drawHead(s, o, p, 32.0f, j.headY);
  if (o.scarfOn) {
    s.ball(32.0f, j.headY + 9.5f, 7.0f, 2.4f, o.scarf);
    if (front) s.limb({36.5f, j.headY + 10.0f}, {39.5f, j.headY + 17.0f}, 2.0f, 1.4f, o.scarf);
  }
  // The gun is drawn last so it lies over the head and scarf, unless busy arms replace it or it
  // was already drawn behind.
  if (!armsBusy && !gunBehind) drawGun(s, o, gunShoulder, p.aim);
  s.pop();
}

// Codes 5 to 8 become 3 to 0 on a mirrored sketch, and the mirror stays on the sketch for whatever
// is drawn next. Codes 0 and 1 give the front view, 2 the side and 3 and 4 the back. aim is
// (code+2)*45 mod 360, so 0 aims down at 90, 2 left at 180 and 4 up at 270.
AimedPose aimedPose(Sketch& s, int code) {
  AimedPose a;
  if (code >= 5) {
    code = 8 - code;
    a.mirrored = true;
    s.mirror(32.0f);
  }
  a.pose.view = code == 2 ? Pose::View::Side : (code <= 1 ? Pose::View::Front : Pose::View::Back);
  a.pose.aim = static_cast<float>((code + 2) * 45 % 360);
  return a;
}

}  // namespace assetgen
