#pragma once
// The NeuQuant network while it learns, kept apart so that its contest can be
// checked against the plain form of the algorithm.
//
// One array per field, so that the contest, which looks at every neuron for
// every sample, runs over whole vectors of neurons. The arrays are padded to
// a whole number of lanes with neurons so far from every colour that they
// never win and never change.

#include <cstdint>
#include <vector>

namespace neuquant {

struct LearningNetwork {
    static constexpr int kLanes = 8;

    int n = 0;                              // real neurons
    std::vector<int32_t> b, g, r;           // colour, scaled by 16
    std::vector<int32_t> freq, bias;

    // Neuron i gets blue = green = red = i x 4096 / n, frequency 65536 / n and bias 0.
    explicit LearningNetwork(int neurons);
    int padded() const { return int(b.size()); }
};

// The contest for one sample (colours scaled by 16): every neuron's frequency
// decays and its bias grows by the same amount, the nearest neuron (the first
// on ties) gains frequency and loses bias, and the result is the neuron of
// smallest biased distance (the first on ties). With unsignedBiasShift the bias
// is shifted as an unsigned value (the early form of the contest).
int contest(LearningNetwork& net, int b, int g, int r, bool unsignedBiasShift);

} // namespace neuquant
