#include "effects/effect_state.h"

EffectState Effects;

void forgetRevolution(EffectState& effects, bool newProject)
{
    effects.RevolutionSaved = 0;
    effects.RevolutionFirstMemo = 0;
    effects.RevolutionOnGroup = 0;
    if (newProject)
        effects.RevolutionCreated = 0;
}
