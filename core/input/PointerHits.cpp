#include "core/input/PointerHits.h"

int PointerHits::LayerMask(std::string_view) { return 0; }

engine::GameObject* PointerHits::HitAt(engine::Vector2, int) { return nullptr; }

bool PointerHits::PointerOverInterface() { return false; }
