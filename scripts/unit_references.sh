#!/usr/bin/env bash
# Writes tests/calc/unit_references.inc: for every unit of TAMBRILU's factor
# tables, how many of it make one base unit of its table, as GNU units
# (Debian package "units") computes it. The test of the tables reads the
# file, so it needs no units program itself; run this again after a change
# of the tables or of units, and look at the difference.
#
# Each table below starts with "= CATEGORY | base unit"; each row is
# "unit name as the table writes it | the same unit in GNU units' words".
# Where units knows a unit by another definition than the table means, the
# table's definition is written out (for example the 720-foot cable).
set -euo pipefail

cd "$(dirname "$0")/.."
out=tests/calc/unit_references.inc
command -v units > /dev/null || { echo "needs GNU units (apt-get install units)" >&2; exit 1; }

tables=$(cat <<'EOF'
= kTime | julianyear
pico sec | picosecond
nano sec | nanosecond
micro sec | microsecond
milli sec | millisecond
seconds | second
minutes | minute
hours | hour
days | day
weeks | week
fortnight | fortnight
months | julianyear/12
years | julianyear
olympaid | 4 julianyear
decade | 10 julianyear
century | 100 julianyear
mellinnium | 1000 julianyear
= kVelocity | cm/s
centimeter/sec | cm/s
millimeter/sec | mm/s
meter/sec | m/s
meter/min | m/min
meter/hr | m/hr
kilometer/sec | km/s
kilometer/min | km/min
kilometer/hr | km/hr
machs | mach
inch/sec | inch/s
foot/sec | ft/s
foot/min | ft/min
foot/hr | ft/hr
mile/sec | mile/s
mile/min | mile/min
mile/hr | mile/hr
knots | knot
= kAcceleration | cm/s^2
centimeter/sec sq. | cm/s^2
centimeter/min sq. | cm/min^2
meter/sec sq. | m/s^2
meter/min sq. | m/min^2
meter/hr sq. | m/hr^2
kilometer/sec sq. | km/s^2
kilometer/min sq. | km/min^2
kilometer/hr sq. | km/hr^2
inch/sec sq. | inch/s^2
foot/sec sq. | ft/s^2
foot/min sq. | ft/min^2
foot/hr sq. | ft/hr^2
mile/sec sq. | mile/s^2
mile/min sq. | mile/min^2
mile/hr sq. | mile/hr^2
= kForce | dyne
dyne | dyne
newton | newton
joule/meter | J/m
gram-force | gram force
kilogram-force | kgf
kip (1000 lbf) | kip
ton-force | ton force
ton-force (SI) | tonne force
pound-force | lbf
ounce-force | ounce force
kiloponds | kilopond
poundals | poundal
= kPressure | bar
newton/sq.meter | N/m^2
dyne/sq.cm | dyne/cm^2
pascal | Pa
torr (mmHg) | torr
bar | bar
millibar | millibar
atmosphere | atm
inches of mercury | inHg
inches of water (4 deg C) | inch 0.999972 gram force/cm^3
feet of water (4 deg C) | ft 0.999972 gram force/cm^3
kilogramf/sq.cm | kgf/cm^2
kilogramf/sq.meter | kgf/m^2
tonf/sq.meter | tonne force/m^2
poundf/sq.inch | psi
poundf/sq.foot | lbf/ft^2
poundal/sq.foot | poundal/ft^2
= kPower | horsepower
horsepower (FPS) | horsepower
horsepower (SI) | metrichorsepower
ton (refrig) | tonrefrigeration
kva (@ pf=80) | 0.8 kW
btu/sec | btu/s
btu/min | btu/min
btu/hr | btu/hr
foot-lbs/hr | ft lbf/hr
foot-lbs/min | ft lbf/min
foot-lbs/sec | ft lbf/s
erg/sec | erg/s
calories/sec | calorie_th/s
kg-calories/min | kilo calorie_th/min
kilocalories/hr | kilo calorie_th/hr
kilowatts | kW
kilowatthour | kWh/s
watts | W
watthour | Wh/s
= kEnergy | J
ergs | erg
joules | J
electron volt (eV) | eV
liter-atmosphere | liter atm
meter-kilogramf | m kgf
foot-poundf | ft lbf
cu.foot-lb/in sq. | ft^3 lbf/inch^2
btus (Intl) | btu_IT
btus (Mean) | btu_mean
therm (EEC) | ECtherm
therm (US) | UStherm
horsepower-hour | horsepower hour
horsepower-hour (SI) | metrichorsepower hour
calorie (Tc) | calorie_th
gram-calories | calorie_th
kilogram-calories | kilo calorie_th
kilogram-meters | kgf m
kilowatt-hour | kWh
wattsecond | W s
watt-hour | Wh
= kLengthPart1 | mile
mils | mil
inches | inch
feet | ft
yards | yard
miles (status) | mile
miles (nautical) | nauticalmile
kilometers | km
meters | m
centimeters | cm
millimeters | mm
micron | micron
angstrom units | angstrom
light-year | lightyear
parsec | parsec
astronomical unit | au
= kLengthPart2 | ft
feet | ft
miles (stat) | mile
cable | 720 ft
caliber | caliber
pace | pace
perch | perch
pole | 16.5 ft
fermi | fermi
skein | 120 yard
hand | hand
rod | rod
chain (Gunters) | chain
chain (Ramdens) | ramsdenschain
links (Gunters) | link
links (Ramdens) | ramsdenschain/100
fathom | fathom
furlong | furlong
leagues (stat) | league
= kVolumeDry | mile^3
mil-feet | circularmil ft
bushels | usbushel
cords | cord
board-foot | boardfoot
pecks | uspeck
pint | drypint
quarts (US) | dryquart
quarts (British) | brquart
gallons | drygallon
cu.inches | inch^3
cu.feet | ft^3
cu.yards | yard^3
cu.miles | mile^3
cu.millimeters | mm^3
cu.centimeters | cm^3
cu.meters | m^3
cu.kilometers | km^3
liters | liter
= kVolumeLiquid | usgallon
cups | uscup
tablespoons | ustablespoon
teaspoons | usteaspoon
ounces (US) | usfloz
ounces (British) | brfloz
pints | uspint
quarts (US) | usquart
quarts (British) | brquart
gallons (US) | usgallon
gallons (British) | brgallon
cu.inches | inch^3
cu.feet | ft^3
acre foot | acrefoot
drams | fluiddram
cu.millimeters | mm^3
cu.centimeters | cm^3
cu.meters | m^3
microliters | microliter
milliliters | milliliter
centiliters | centiliter
liters | liter
= kWeightMass | shortton
carat (SI) | metriccarat
slugs | slug
stones | stone
pennyweight | pennyweight
ounces (avdp) | ounce
ounces (troy) | troyounce
pounds (avdp) | pound
pounds (troy) | troypound
tons (short) | shortton
tons (long) | longton
metric tons | tonne
grains | grain
drams (avdp) | dram
drams (apth) | apdram
milligrams | mg
grams | gram
kilograms | kg
atomic mass unit | atomicmassunit
= kWeightDensity | gram/ml
gram/ml | gram/ml
gram/liter | gram/liter
gramf/cu.cm | gram force/cm^3 / gravity
kilogram/ml | kg/ml
kilogram/liter | kg/liter
milligramf/cu.cm | mg force/cm^3 / gravity
centigramf/cu.cm | centigram force/cm^3 / gravity
kilogramf/cu.cm | kgf/cm^3 / gravity
kilogramf/cu.meter | kgf/m^3 / gravity
tonf/cu.meter | tonne force/m^3 / gravity
newton/cu.meter | N/m^3 / gravity
dyne/cu.cm | dyne/cm^3 / gravity
ouncef/cu.in | ounce force/inch^3 / gravity
poundf/cu.in | lbf/inch^3 / gravity
poundf/cu.feet | lbf/ft^3 / gravity
pound/gallons | pound/usgallon
pound/mil-foot | pound/(circularmil ft)
= kArea | mile^2
sq.mils | mil^2
circular mils | circularmil
sq.inches | inch^2
sq.feet | ft^2
sq.yards | yard^2
acres | acre
are | are
hectares | hectare
sq.rods | rod^2
sq.chains | chain^2
sq.miles | mile^2
sq.micrometers | micrometer^2
sq.millimeters | mm^2
sq.centimeters | cm^2
sq.meters | m^2
sq.kilometers | km^2
EOF
)

trim() { sed -e 's/^ *//' -e 's/ *$//' <<< "$1"; }

{
  echo "// Generated by scripts/unit_references.sh from $(units --version | head -1); do not edit."
  echo "// For each unit of the factor tables: its category, its name, the same unit in"
  echo "// GNU units' words, and how many of it make one base unit of its table."
  base=""
  category=""
  while IFS='|' read -r left right; do
    left=$(trim "$left")
    right=$(trim "$right")
    if [[ $left == =* ]]; then
      category=$(trim "${left#=}")
      base=$right
      continue
    fi
    value=$(units -t -d 15 "$base" "$right")
    [[ $value =~ ^[0-9.e+-]+$ ]] || { echo "units: $left: $value" >&2; exit 1; }
    printf '{%s, "%s", "%s", %s},\n' "$category" "$left" "$right" "$value"
  done <<< "$tables"
} > "$out.tmp"
mv "$out.tmp" "$out"
echo "wrote $out ($(grep -c '^{' "$out") units)"
