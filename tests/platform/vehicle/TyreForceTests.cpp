/*
 * Checks the force one tyre puts on the road for a single physics step, by calling
 * ComputeTyreForce directly with no engine or scene. Rolling builds a base contact, small lambdas
 * turn copies of it into driven, braked, coasting, locked or held wheels, and a table pairs each
 * with a force worked out by hand. A second test sweeps speeds and slips under heavy drive to
 * check that the total force stays within grip times load.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/TyreForce.h"
#include "platform/vehicle/VehicleController.h"

using platform::ComputeTyreForce;
using platform::TyreContact;
using platform::TyreForce;
using platform::VehicleTuning;

namespace {

// A 1200 kg car's wheel: 300 kg share, 4000 N on the tyre, a 0.02 s step.
TyreContact Rolling(float along, float across) {
  TyreContact c;
  c.along = along;
  c.across = across;
  c.load = 4000.0f;
  c.wheelMass = 300.0f;
  c.dt = 0.02f;
  return c;
}

TEST(TyreForce, Table) {
  // The expected numbers rest on these defaults, so changing one in VehicleTuning means working
  // the table out again.
  VehicleTuning tuning;  // grip 1, peak slip 6°, rolling resistance 1.5 %, handbrake grip 50 %
  struct Case {
    const char* what;
    TyreContact tyre;
    TyreForce expected;
  };
  auto driven = [](TyreContact c, float drive, bool rear) {
    c.driven = true;
    c.driveForce = drive;
    c.offThrottle = false;
    c.rear = rear;
    return c;
  };
  auto braked = [](TyreContact c, float brake) {
    c.brakeForce = brake;
    return c;
  };
  // offThrottle is left at its default here, while driven clears it.
  auto coasting = [](TyreContact c, float engineBraking) {
    c.driven = true;
    c.engineBraking = engineBraking;
    return c;
  };
  auto handbraked = [](TyreContact c) {
    c.locked = true;
    c.handbrake = 1.0f;
    c.rear = true;
    return c;
  };
  auto held = [](TyreContact c, float gravityAlong, float gravityAcross) {
    c.holding = true;
    c.gravityAlong = gravityAlong;
    c.gravityAcross = gravityAcross;
    return c;
  };
  // Forces oppose motion, hence the signs. Stopping a 0.5 m/s slide within the step takes 300 *
  // 0.5 / 0.02 = 7500 N, and half of that is expected. With traction control, sideways force keeps
  // 3807.06 and drive gets sqrt(4000² - 3807.06²) = 1227.31. Without it, (2940, -3807.06) is 4810
  // long and both parts shrink by 4000 / 4810. The locked wheel's row is (-4060, -2000) scaled
  // back to 4000 the same way.
  const Case cases[] = {
      // Along the wheel.
      {"rolling straight: rolling resistance only (1.5 % of 4000 N)", Rolling(10, 0), {-60, 0}},
      {"rolling backwards: resistance turns round", Rolling(-10, 0), {60, 0}},
      {"at rest and free: nothing to resist", Rolling(0, 0), {0, 0}},
      {"barely rolling: resistance only cancels half the motion this step", Rolling(0.002f, 0), {-15, 0}},
      {"drive less resistance", driven(Rolling(5, 0), 3000, false), {2940, 0}},
      {"drive past the grip is cut to the grip", driven(Rolling(5, 0), 5000, false), {4000, 0}},
      {"foot brake adds to the resistance", braked(Rolling(10, 0), 2000), {-2060, 0}},
      {"engine braking when a driven wheel coasts", coasting(Rolling(10, 0), 1500), {-1560, 0}},
      // Sideways.
      {"slip under the peak angle: grip in proportion (atan 0.1 of 6°)", Rolling(10, 1), {-60, -3807.06f}},
      {"slip to the left pushes right", Rolling(10, -1), {-60, 3807.06f}},
      {"sliding at a crawl: no more than stops the slide this step", Rolling(0, 0.5f), {0, -3750}},
      {"traction control: a driven rear tyre keeps its sideways grip first",
       driven(Rolling(10, 1), 3000, true),
       {1227.31f, -3807.06f}},
      {"no traction control at the front: drive and grip share the circle",
       driven(Rolling(10, 1), 3000, false),
       {2444.84f, -3165.87f}},
      // Handbrake and holding.
      {"locked wheel: skids, keeps half its sideways grip, within the circle",
       handbraked(Rolling(10, 1)),
       {-3588.25f, -1767.61f}},
      {"held still on a slope: the tyre takes the slope's pull", held(Rolling(0, 0), -1, 0.5f), {300, -150}},
      {"held: creeping is cancelled as well", held(Rolling(0.1f, 0), -1, 0), {-450, 0}},
      {"held on too steep a slope: the friction limit lets it slide", held(Rolling(0, 0), -20, 0), {4000, 0}},
  };
  for (const Case& c : cases) {
    // The tolerance covers expected values rounded to two decimals.
    const TyreForce f = ComputeTyreForce(c.tyre, tuning);
    EXPECT_NEAR(f.along, c.expected.along, 0.05f) << c.what;
    EXPECT_NEAR(f.across, c.expected.across, 0.05f) << c.what;
  }
}

TEST(TyreForce, NeverMoreThanTheGripOfTheLoad) {
  VehicleTuning tuning;
  tuning.grip = 0.8f;
  for (float along : {-20.0f, -1.0f, 0.0f, 0.5f, 12.0f})
    for (float across : {-6.0f, -0.2f, 0.0f, 3.0f})
      for (bool rear : {false, true}) {
        TyreContact c = Rolling(along, across);
        c.driven = true;
        // Far above the 3200 N limit, so the cap is put to the test at every speed and slip.
        c.driveForce = 9000.0f;
        c.offThrottle = false;
        c.rear = rear;
        const TyreForce f = ComputeTyreForce(c, tuning);
        EXPECT_LE(std::hypot(f.along, f.across), 0.8f * 4000.0f + 0.01f) << along << " " << across;
      }
}

}  // namespace
