// Pointer statements made of several messages: a double click, a drag in
// even steps and a free-hand stroke through listed points.
#include <cmath>
#include <vector>

#include "app/sketch_host/script_runner.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace sketch_host {
namespace {

// Turns one statement into a run of mouse messages to the view. Each gesture works out all its
// pixels before it sends the first message, so a bad coordinate leaves no button pressed. It then
// sets leftDown_ before each SendMouse, because that method builds the button flags of the message
// from it, and every gesture ends with the button up.
constexpr long long kDefaultDragSteps = 10;
// The error text in Drag spells this limit out, so the two must change together.
constexpr long long kMaxDragSteps = 10000;

}  // namespace

std::string ScriptRunner::DoubleClick(const Statement& statement) {
  POINT pixel;
  std::string error = PointOf(statement, &pixel);
  if (!error.empty()) return error;
  // The order a window sees a double click in: the second press arrives as
  // the double-click message.
  leftDown_ = true;
  SendMouse(WM_LBUTTONDOWN, pixel);
  leftDown_ = false;
  SendMouse(WM_LBUTTONUP, pixel);
  leftDown_ = true;
  SendMouse(WM_LBUTTONDBLCLK, pixel);
  leftDown_ = false;
  SendMouse(WM_LBUTTONUP, pixel);
  return {};
}

std::string ScriptRunner::Drag(const Statement& statement) {
  POINT from;
  POINT to;
  std::string error = PointAt(statement.words[0], statement.words[1], statement.pixels, &from);
  if (error.empty()) error = PointAt(statement.words[2], statement.words[3], statement.pixels, &to);
  if (!error.empty()) return error;
  long long steps = kDefaultDragSteps;
  if (statement.words.size() > 4 && (!ParseWholeNumber(statement.words[4], &steps) || steps < 1 || steps > kMaxDragSteps)) {
    return "the steps of a drag are a whole number from 1 to 10000";
  }
  leftDown_ = true;
  SendMouse(WM_LBUTTONDOWN, from);
  for (long long step = 1; step <= steps; ++step) {
    // With 10 steps from (0,0) to (100,50), step 3 gives t = 0.3 and the pixel (30,15). The last
    // step gives t = 1, so the final move lands on the end point itself.
    const double t = static_cast<double>(step) / static_cast<double>(steps);
    const POINT between{static_cast<LONG>(std::lround(from.x + t * (to.x - from.x))),
                        static_cast<LONG>(std::lround(from.y + t * (to.y - from.y)))};
    SendMouse(WM_MOUSEMOVE, between);
    // Messages posted in answer to one move are handled before the next move is sent.
    platform::DispatchPostedMessages();
  }
  leftDown_ = false;
  SendMouse(WM_LBUTTONUP, to);
  return {};
}

std::string ScriptRunner::Stroke(const Statement& statement) {
  if (statement.words.size() % 2 != 0) return "a stroke lists its points as X Y pairs";
  std::vector<POINT> points(statement.words.size() / 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::string error = PointAt(statement.words[2 * i], statement.words[2 * i + 1], statement.pixels, &points[i]);
    if (!error.empty()) return error;
  }
  leftDown_ = true;
  // The verb table asks for at least four words, so there are at least two points and front() is
  // valid.
  SendMouse(WM_LBUTTONDOWN, points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    SendMouse(WM_MOUSEMOVE, points[i]);
    platform::DispatchPostedMessages();
  }
  leftDown_ = false;
  SendMouse(WM_LBUTTONUP, points.back());
  return {};
}

}  // namespace sketch_host
