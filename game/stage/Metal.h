// Metal: a meltable object that shows its melting. Each direct child holds one mesh whose blend shape 0 is its
// molten form; the health is shared equally among the meshes, and each in turn is deformed fully, hidden, and
// followed by the next (authored inactive), the last one staying hidden as the current one.
#pragma once

#include "ember/core/Ref.h"
#include "ember/render/MeshRenderer.h"
#include "game/stage/Meltable.h"

#include <deque>

class Metal : public Meltable {
    EMBER_TYPE(Metal, Meltable)
protected:
    void Start() override;
    void TakeDamage() override;

private:
    void MeltMetal();

    std::deque<ember::Ref<ember::MeshRenderer>> renderers;
    ember::Ref<ember::MeshRenderer> currentRenderer;
};
