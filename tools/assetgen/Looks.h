#pragma once
// The game looks: pictures that read as the game's own (terrain, figures,
// shots, items, props, effects, faces, scenes), with no names or numbers in
// them unless the request asks for the labelled look. Each paints a whole
// picture from a request; see tools/assets/README.txt for their params.

#include "Canvas.h"
#include "Painters.h"

namespace assetgen {

void paintTerrain(Canvas& c, const PictureRequest& r);
void paintHero(Canvas& c, const PictureRequest& r);
void paintCreature(Canvas& c, const PictureRequest& r);
void paintShot(Canvas& c, const PictureRequest& r);
void paintItem(Canvas& c, const PictureRequest& r);
void paintProp(Canvas& c, const PictureRequest& r);
void paintEffect(Canvas& c, const PictureRequest& r);
void paintFace(Canvas& c, const PictureRequest& r);
void paintScene(Canvas& c, const PictureRequest& r);
void paintMark(Canvas& c, const PictureRequest& r);
void paintWindow(Canvas& c, const PictureRequest& r);
void paintTitle(Canvas& c, const PictureRequest& r);

// The colour of the shadow that the gatekeepers and their parts carry at
// the bottom of their pictures, on the line they are hit on.
extern const Rgb kFloorShadow;

// Shared by the looks: the frame's place in its animation, 0 for the first
// frame and just under 1 for the last (a loop comes back to 0).
float loopPhase(const PictureRequest& r);
// The request's param at index, or fallback.
std::string paramOr(const PictureRequest& r, std::size_t index, const std::string& fallback);
// A colour named in the params ("red", "teal", ... or r,g,b), or fallback.
Rgb namedColor(const std::string& name, Rgb fallback);

}  // namespace assetgen
