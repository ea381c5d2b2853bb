// The calculator: a one-line pop-up that evaluates the equation typed into
// it and shows the result in its place.
#pragma once

#include <cstdint>
#include <string>

namespace calc {

constexpr int kCalcTextMax = 50;

// The state of one opening.
struct CalculatorState {
  std::string calcText = "0";
  int calcCursor = 2;  // 1 to the length of calcText + 1
  std::string lastEquation = "0";
  std::string lastResult = "0";
  bool evalError = false;
};

// Opens the window, runs the key loop until Esc, closes the window.
void RunCalculator();
void CalculatorHelp();

// What one key does to the state (the screen aside); F1 and Esc are the
// caller's.
void CalculatorKey(CalculatorState& s, uint8_t key);

}  // namespace calc
