// The main frame's picture flags.
#include "host/framekit/custom_frame.h"

void GetCustomFrame(BOOL* largeButtons, BOOL* colorButtons) {
  if (largeButtons != nullptr) *largeButtons = FALSE;
  if (colorButtons != nullptr) *colorButtons = FALSE;
}
