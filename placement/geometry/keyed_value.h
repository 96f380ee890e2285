// Lengths and sweeps typed into a placement command's ribbon: a length is a
// size, so a minus sign is dropped, and nothing can be built from zero.
#pragma once

// 0 for zero of either sign (the key-in is refused); else 1 with *length
// set to the value's size.
int TakeKeyedLength(double value, double* length);
// As TakeKeyedLength for an arc's sweep (radians), also refusing a full
// turn or more: an arc of a full turn is a circle, and more has no meaning.
int TakeKeyedSweep(double value, double* sweep);
// An angle is taken as typed, of any size or sign (radians).
int TakeKeyedAngle(double value, double* angle);
