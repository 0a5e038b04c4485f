#include "effects/effect_state.h"

constinit EffectState Effects;
ReliefSampleTable ReliefSamples;

void forgetRevolution(EffectState& effects, bool newProject)
{
    effects.RevolutionSaved = 0;
    effects.RevolutionFirstMemo = 0;
    effects.RevolutionOnGroup = 0;
    if (newProject)
        effects.RevolutionCreated = 0;
}
