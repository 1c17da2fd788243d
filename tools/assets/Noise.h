#pragma once
// Value noise on a lattice that wraps around, so a texture made from it tiles
// without a seam.
#include "Random.h"

#include <cmath>
#include <vector>

class PeriodicNoise {
public:
    // `cells` lattice cells across one period of `period` pixels.
    PeriodicNoise(int cells, double period, std::uint64_t seed) : cells_(cells), period_(period), values_(cells * cells)
    {
        Random random(seed);
        for (double& v : values_)
            v = random.unit();
    }

    // In [0, 1]; noise(x + period, y) == noise(x, y).
    double at(double x, double y) const
    {
        const double fx = x / period_ * cells_;
        const double fy = y / period_ * cells_;
        const int x0 = static_cast<int>(std::floor(fx));
        const int y0 = static_cast<int>(std::floor(fy));
        const double tx = smooth(fx - x0);
        const double ty = smooth(fy - y0);
        const double a = value(x0, y0), b = value(x0 + 1, y0);
        const double c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const
    {
        x = ((x % cells_) + cells_) % cells_;
        y = ((y % cells_) + cells_) % cells_;
        return values_[y * cells_ + x];
    }

    int cells_;
    double period_;
    std::vector<double> values_;
};

// Several octaves of periodic noise, normalised to [0, 1].
class PeriodicFractalNoise {
public:
    PeriodicFractalNoise(int baseCells, int octaves, double period, std::uint64_t seed)
    {
        for (int i = 0; i < octaves; ++i)
            layers_.emplace_back(baseCells << i, period, seed + 7919u * i);
    }
    double at(double x, double y) const
    {
        double sum = 0, weight = 0, amplitude = 1;
        for (const PeriodicNoise& layer : layers_) {
            sum += layer.at(x, y) * amplitude;
            weight += amplitude;
            amplitude *= 0.5;
        }
        return sum / weight;
    }

private:
    std::vector<PeriodicNoise> layers_;
};
