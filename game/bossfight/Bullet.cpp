#include "game/bossfight/Bullet.h"

EMBER_DEFINE_TYPE(Bullet)

void Bullet::Describe(ember::TypeBuilder<Bullet>&) {}
