#pragma once
// What the skin gift and the chest room's prize share: who may be drawn, the draw, and the
// grant (owned, selected and stored at once).
#include "game/meta/SkinData.h"

class SkinResources;

namespace Quellbrook::Meta {

// A skin neither owned nor given by the daily reward, at a random index 0..c − 2 of the c
// candidates in catalogue order (the last is never drawn while there are two or more; one
// candidate is drawn itself); null when there is none.
SkinData* DrawGiftCandidate(SkinResources& catalogue);
// The prize when no candidate is left: an entry at 1..n − 2 of the n catalogue entries
// (neither the first nor the last); null for an empty catalogue.
SkinData* DrawAnySkin(SkinResources& catalogue);
// Owns and selects the skin, storing both.
void GrantSkin(const SkinData& skin);

}  // namespace Quellbrook::Meta
