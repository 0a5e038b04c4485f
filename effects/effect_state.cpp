/*
 * Defines the one shared effects state and relief sample table, and resets the revolution's memo
 * and group flags.
 */
#include "effects/effect_state.h"

constinit EffectState Effects;
ReliefSampleTable ReliefSamples;

void forgetRevolution(EffectState& effects, bool newProject)
{
    effects.RevolutionSaved = false;
    effects.RevolutionFirstMemo = 0;
    effects.RevolutionOnGroup = false;
    if (newProject)
        effects.RevolutionCreated = false;
}
