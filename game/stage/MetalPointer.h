// MetalPointer: while the melting phase runs and none of the level's unmelted metal is in view, a badge at the
// edge of the view points the way from the machine to the nearest of it: `arrow` stands where that way leaves the
// view (kept `margin` canvas units inside it) and `glyph` shows the arrow of the nearest of eight directions. The
// view is the screen below `viewTop` (a share of its height), what the HUD band leaves of it.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"
#include "game/stage/StageManager.h"

class MetalPointer : public ember::Behaviour {
    EMBER_TYPE(MetalPointer, ember::Behaviour)

protected:
    void LateUpdate() override;

private:
    ember::Ref<StageManager> stage;
    ember::Ref<ember::RectTransform> arrow;
    ember::Ref<ember::Text> glyph;
    float margin = 90;
    float viewTop = 0.8f;
};
