// Numerical integration shared by the length and area computations: fixed
// Gauss-Legendre rules, exact for polynomials up to degree 15 per piece.
#pragma once

#include <functional>

// The integral of f over [a, b], split into pieces of equal width.
double IntegrateGauss(const std::function<double(double)>& f, double a, double b, int pieces = 1);
