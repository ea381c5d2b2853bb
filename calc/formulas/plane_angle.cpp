/*
 * Fills ten rows, five angle units and five trigonometric functions, from an entry in any one of
 * them. An entered angle goes to degrees and radians first, and the functions follow from those.
 * An entered function value has its own From routine, which derives the sine, cosine and tangent
 * algebraically and then recovers an angle by arc tangent. Quarter turns are handled apart
 * throughout, because rounding or a division by zero would spoil them. FormulaLimits keeps sines
 * and cosines within 1, which the square roots rely on.
 */
#include <cmath>

#include "calc/formulas/formula_categories.h"

namespace calc {
namespace {

// These are both screen rows and indexes into the values array, so they must stay in step with
// kNames in ConvertAngle and with the limits in FormulaLimits.
enum AngleRow {
  kDegrees = 1,
  kRadians,
  kGrads,
  kArcmin,
  kArcsec,
  kSine,
  kCosine,
  kTangent,
  kVersine,
  kCoversine
};

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
constexpr double kThreeHalvesPi = 4.71238898038469;
constexpr double kSevenQuartersPi = 5.497787143782138;
// RowValueText compares with the same 1E16 to print "infinite", so the two constants must stay
// equal.
constexpr double kInfinite = 1E16;  // the marker of an infinite tangent

// Degrees of an entry in one of the five angle units.
double DegreesOf(int row, double x) {
  switch (row) {
    case kRadians:
      return x * kDegreesPerRadian;
    case kGrads:
      return x * 0.9;
    case kArcmin:
      return x * 0.016666666666666666;
    case kArcsec:
      return x * 0.0002777777777777778;
    default:
      return x;
  }
}

// The angle units from degrees (and radians), the entered one kept as typed.
void SetAngleUnits(double* v, double degrees, double radians) {
  v[kDegrees] = degrees;
  v[kRadians] = radians;
  // 10/9 grads to a degree, the inverse of the 0.9 in DegreesOf.
  v[kGrads] = degrees * 1.1111111111111112;
  v[kArcmin] = degrees * 60;
  v[kArcsec] = degrees * 3600;
}

// Sine and cosine of an angle with the exact values at the quarter turns.
double Sine(double radians, double degrees) {
  double a = std::fabs(degrees);
  // sin of the rounded pi is about 1.2E-16, not 0. The test is on degrees because they hit 180 and
  // 360 exactly, while radians cannot.
  return (a == 180 || a == 360) ? 0 : std::sin(radians);
}

double Cosine(double radians, double degrees) {
  double a = std::fabs(degrees);
  return (a == 90 || a == 270) ? 0 : std::cos(radians);
}

void SetFunctionsOfAngle(double* v, double radians, double degrees) {
  double a = std::fabs(degrees);
  v[kSine] = Sine(radians, degrees);
  v[kCosine] = Cosine(radians, degrees);
  if (a == 180 || a == 360) {
    v[kTangent] = 0;
  } else if (a == 90 || a == 270) {
    // Here the cosine is 0, so the marker replaces the quotient.
    v[kTangent] = kInfinite;
  } else {
    v[kTangent] = std::sin(radians) / std::cos(radians);
  }
  v[kVersine] = 1 - v[kCosine];
  v[kCoversine] = 1 - v[kSine];
}

// The angle of a sine and cosine pair known from an entered function value:
// degrees and the angle units from radians, versine and coversine from the
// angle itself.
void SetAngleFromRadians(double* v, double radians) {
  double degrees = radians * kDegreesPerRadian;
  SetAngleUnits(v, degrees, radians);
  v[kVersine] = 1 - Cosine(radians, degrees);
  v[kCoversine] = 1 - Sine(radians, degrees);
}

// sqrt(1 - s^2), the other of a sine and cosine pair.
long double Complement(long double s) { return std::sqrt(1 - s * s); }

// The arc tangent lands in -90 to 90 degrees; an angle whose sine is not
// negative and whose cosine is lies between 90 and 180 degrees.
double AngleOfCosine(long double tangent, long double cosine) {
  // For a cosine of -0.5 the tangent is about -1.732 and the arc tangent -60 degrees; adding pi
  // gives 120.
  double radians = static_cast<double>(std::atan(tangent));
  return cosine < 0 ? radians + kPi : radians;
}

void FromSine(double* v, long double s) {
  bool unit = std::fabs(s) == 1;
  // At 1 or -1 the complement is 0 and the quotient would divide by it. Otherwise s = 0.5 gives
  // 0.5 / 0.866 = 0.577, an angle of 30 degrees.
  long double tangent = unit ? kInfinite : s / Complement(s);
  v[kSine] = static_cast<double>(s);
  v[kCosine] = unit ? 0 : static_cast<double>(Complement(s));
  v[kTangent] = static_cast<double>(tangent);
  // A sine of -1 is shown as 270 degrees; other negative sines keep the negative angle of the arc
  // tangent, so -0.5 gives -30.
  SetAngleFromRadians(v, s == -1 ? kThreeHalvesPi : static_cast<double>(std::atan(tangent)));
}

void FromCosine(double* v, long double c) {
  bool unit = std::fabs(c) == 1;
  v[kCosine] = static_cast<double>(c);
  v[kSine] = unit ? 0 : static_cast<double>(Complement(c));
  v[kTangent] = c == 0 ? kInfinite : static_cast<double>(Complement(c) / c);
  // With c at 0 the marker stands in for the tangent, and its arc tangent comes to 90 degrees.
  double radians = c == -1 ? kPi : AngleOfCosine(c == 0 ? kInfinite : Complement(c) / c, c);
  SetAngleFromRadians(v, radians);
}

void FromTangent(double* v, long double t) {
  // The root is the length of the hypotenuse over a side of 1, so t = 1 gives sine and cosine 1 /
  // 1.414 = 0.707.
  long double root = std::sqrt(t * t + 1);
  v[kTangent] = static_cast<double>(t);
  v[kSine] = static_cast<double>(t / root);
  v[kCosine] = t > 1E10 ? 0 : static_cast<double>(1 / root);
  // A tangent of -1 is shown as 315 degrees; other values keep the angle of the arc tangent,
  // between -90 and 90.
  double radians = t == -1 ? kSevenQuartersPi : static_cast<double>(std::atan(t));
  double degrees = radians * kDegreesPerRadian;
  // This must precede the next two lines, which read the radians it stores.
  SetAngleUnits(v, degrees, degrees * kRadiansPerDegree);
  v[kVersine] = 1 - Cosine(v[kRadians], degrees);
  v[kCoversine] = 1 - Sine(v[kRadians], degrees);
}

void FromVersine(double* v, long double versine) {
  versine = std::fabs(versine);
  // The versine is 1 - cosine, so 1.5 means a cosine of -0.5 and an angle of 120 degrees. The
  // largest entry, 2, means -1 and 180 degrees.
  long double c = 1 - versine;
  bool unit = std::fabs(c) == 1;
  v[kVersine] = static_cast<double>(versine);
  v[kCosine] = static_cast<double>(c);
  v[kSine] = unit ? 0 : static_cast<double>(Complement(c));
  v[kTangent] = c == 0 ? kInfinite : static_cast<double>(Complement(c) / c);
  double radians = versine == 2 ? kPi : AngleOfCosine(c == 0 ? kInfinite : Complement(c) / c, c);
  double degrees = radians * kDegreesPerRadian;
  SetAngleUnits(v, degrees, radians);
  v[kCoversine] = 1 - Sine(radians, degrees);
}

void FromCoversine(double* v, long double coversine) {
  coversine = std::fabs(coversine);
  // The coversine is 1 - sine, so 0.5 means a sine of 0.5 and 30 degrees, and 2 means a sine of
  // -1, shown as 270 degrees.
  long double s = 1 - coversine;
  bool unit = std::fabs(s) == 1;
  v[kCoversine] = static_cast<double>(coversine);
  v[kSine] = static_cast<double>(s);
  v[kCosine] = unit ? 0 : static_cast<double>(Complement(s));
  v[kTangent] = unit ? kInfinite : static_cast<double>(s / Complement(s));
  double radians = coversine == 2
                       ? kThreeHalvesPi
                       : static_cast<double>(std::atan(unit ? kInfinite : s / Complement(s)));
  double degrees = radians * kDegreesPerRadian;
  SetAngleUnits(v, degrees, radians);
  v[kVersine] = 1 - Cosine(radians, degrees);
}

}  // namespace

void ConvertAngle(TableScreen& t, double x, bool compute) {
  static const char* const kNames[] = {"",        "degrees", "radians",  "grads",
                                       "arcmin",  "arcsec",  "sine",     "cosine",
                                       "tangent", "versine", "coversine"};
  t.unitCount = 10;
  for (int i = 1; i <= 10; ++i) t.unitNames[i] = kNames[i];
  if (!compute) return;
  double* v = t.values;
  const int row = t.selectedRow;
  switch (row) {
    case kSine:
      FromSine(v, x);
      return;
    case kCosine:
      FromCosine(v, x);
      return;
    case kTangent:
      FromTangent(v, x);
      return;
    case kVersine:
      FromVersine(v, x);
      return;
    case kCoversine:
      FromCoversine(v, x);
      return;
    default:
      break;
  }
  double degrees = DegreesOf(row, x);
  // Entered radians are used directly, sparing them the trip through degrees and back.
  double radians = row == kRadians ? x : degrees * kRadiansPerDegree;
  SetAngleUnits(v, degrees, radians);
  // Must follow SetAngleUnits, which has just overwritten this row with a converted value. For 100
  // grads, degrees come to 90, so the cosine is 0 and the tangent the marker.
  v[row] = x;
  SetFunctionsOfAngle(v, radians, degrees);
}

}  // namespace calc
