// Creation and refit of fillets and chamfers between two curve elements
// through the document's fillet and chamfer factories, and the check of a
// pair (with the radius found where none is given) before a fillet is made.
#pragma once

#include "platform/com/unknown.h"

// The pair's kinds and curves are read from the elements (line, arc,
// elliptical arc, circle, ellipse, B-spline curve). A negative radius is
// found: x and y then receive the fillet's centre and radius its radius.
// S_FALSE (1) when the pair admits no such fillet, possible staying 0;
// E_FAIL for an error of the curve library.
HRESULT ComputeFilletCorner2d(IUnknown* first, IUnknown* second, double* x, double* y, double* radius,
                              int* possible);

// Every routine below: document may be null (the first element's document
// then serves); style may be null (the factory's look is kept); a new fillet
// or chamfer is handed out counted. An existing one in *corner is refitted
// instead. With batchOpen 0 the routine brackets its work in an association
// batch. S_FALSE (1) when the pair admits no fillet or chamfer: nothing made.
HRESULT HCreateFillet2d(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double radius,
                        IUnknown* style, IUnknown** fillet, int batchOpen);
HRESULT ApplyFillet2d(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double radius,
                      IUnknown* style, IUnknown** fillet, int batchOpen);

// Chamfer values, passed to the host's chamfer as they are: a the angle to
// the first leg, b and c the distances from the corner to the chamfer's ends
// on the first and the second leg.
HRESULT ApplyChamfer2dBC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double b,
                         double c, IUnknown* style, IUnknown** chamfer, int batchOpen);
HRESULT ApplyChamfer2dAB(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                         double b, IUnknown* style, IUnknown** chamfer, int batchOpen);
HRESULT ApplyChamfer2dAC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                         double c, IUnknown* style, IUnknown** chamfer, int batchOpen);
HRESULT ApplyChamfer2dA(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                        IUnknown* style, IUnknown** chamfer, int batchOpen);
HRESULT ApplyChamfer2dB(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double b,
                        IUnknown* style, IUnknown** chamfer, int batchOpen);
HRESULT ApplyChamfer2dC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double c,
                        IUnknown* style, IUnknown** chamfer, int batchOpen);

// The names the creating commands use; the same as the Apply routines.
HRESULT HCreateChamfer2dBC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double b,
                           double c, IUnknown* style, IUnknown** chamfer, int batchOpen);
HRESULT HCreateChamfer2dAB(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                           double b, IUnknown* style, IUnknown** chamfer, int batchOpen);
HRESULT HCreateChamfer2dAC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                           double c, IUnknown* style, IUnknown** chamfer, int batchOpen);
HRESULT HCreateChamfer2dA(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                          IUnknown* style, IUnknown** chamfer, int batchOpen);
