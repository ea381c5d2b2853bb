// libFuzzer target: the calculator's evaluator on any typed text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/calculator/expression.h"
#include "calc/entry/number_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The display line holds at most 50 characters; a little more tests the edge.
  if (size > 64) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  calc::Evaluation e = calc::EvaluateExpression(text);
  calc::NormalizeExpression(text);
  if (!e.evalError) {
    calc::ParsedNumber value = calc::ParseNumber(e.result);
    if (value.errorPos == 0 && calc::FormatCalcResult(e.result).empty()) std::abort();
  }
  return 0;
}
