#include "effects/effect_state.h"

EffectState Effects;
