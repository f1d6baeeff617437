// The generators place and turn content with tools/vx_math.py; the engine reads it with engine/math. Both
// must agree on the conventions (left-handed, y up, Euler angles z then x then y, degrees), or generated
// figures and maps come out turned wrong while every byte check still passes. Needs Python 3.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/quat.h"

namespace {

const vx::vec3 euler_cases[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {30, -40, 50}, {-80, 170, 15}, {89, 10, -120}};
const float yaw_cases[] = {0, 30, -75, 135, 180};
const vx::vec3 axes[] = {vx::vec3::right(), vx::vec3::up(), vx::vec3::forward()};

// What vx_math makes of the cases, as JSON: per Euler case the axes turned by q_euler and by the round trip
// through q_to_euler; per yaw a point along it, a heading and an offset in the turned frame.
nlohmann::json python_answers() {
  std::string script = "import json, sys\nsys.dont_write_bytecode = True\nsys.path.insert(0, '" +
                       std::string(VX_SOURCE_DIR) + "/tools')\nimport vx_math as m\nout = {'euler': [], 'yaw': []}\n";
  for (vx::vec3 e : euler_cases)
    script += "q = m.q_euler((" + std::to_string(e.x) + ", " + std::to_string(e.y) + ", " + std::to_string(e.z) +
              "))\nback = m.q_euler(m.q_to_euler(q))\n"
              "out['euler'].append({'turned': [m.q_rot(q, a) for a in ((1, 0, 0), (0, 1, 0), (0, 0, 1))],"
              " 'back': [m.q_rot(back, a) for a in ((1, 0, 0), (0, 1, 0), (0, 0, 1))]})\n";
  for (float yaw : yaw_cases)
    script += "y = " + std::to_string(yaw) +
              "\nout['yaw'].append({'along': m.along((1, 2, 3), y, 4, 1.5, 0.5),"
              " 'heading': m.heading(*m.along((0, 0, 0), y, 1)[::2]),"
              " 'frame': m.into_yaw_frame(3, -4, m.yaw_turn(y))})\n";
  script += "print(json.dumps(out))\n";
  // Named after the test, since CTest runs the tests side by side.
  const std::string file = std::string(VX_TEST_BINARY_DIR) + "/vx_math_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".py";
  std::ofstream(file) << script;
  std::string text;
  FILE* pipe = popen(("python3 " + file).c_str(), "r");
  if (!pipe) return {};
  std::array<char, 4096> chunk{};
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) text.append(chunk.data(), n);
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return nlohmann::json::parse(text);
}

void expect_near(const nlohmann::json& python, vx::vec3 engine, const std::string& what) {
  EXPECT_NEAR(python.at(0).get<float>(), engine.x, 1e-4f) << what;
  EXPECT_NEAR(python.at(1).get<float>(), engine.y, 1e-4f) << what;
  EXPECT_NEAR(python.at(2).get<float>(), engine.z, 1e-4f) << what;
}

std::string named(vx::vec3 e) {
  return "(" + std::to_string(e.x) + ", " + std::to_string(e.y) + ", " + std::to_string(e.z) + ")";
}

class generator_math : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    answers = python_answers();
    ASSERT_TRUE(answers.is_object()) << "tools/vx_math.py did not answer";
  }
  nlohmann::json answers;
};

TEST_F(generator_math, euler_angles_turn_as_the_engine_turns_them_and_survive_the_way_back) {
  for (size_t i = 0; i < std::size(euler_cases); ++i) {
    const vx::quat q = vx::quat::euler(euler_cases[i]);
    for (size_t a = 0; a < std::size(axes); ++a) {
      const std::string what = "axis " + std::to_string(a) + " turned by " + named(euler_cases[i]);
      expect_near(answers["euler"][i]["turned"][a], q * axes[a], what);
      expect_near(answers["euler"][i]["back"][a], q * axes[a], what + " after q_to_euler");
    }
  }
}

TEST_F(generator_math, yaws_on_the_ground_plan_are_turns_about_up) {
  for (size_t i = 0; i < std::size(yaw_cases); ++i) {
    const float yaw = yaw_cases[i];
    const vx::quat q = vx::quat::euler(0, yaw, 0);
    const nlohmann::json& a = answers["yaw"][i];
    const std::string what = "yaw " + std::to_string(yaw);
    expect_near(a["along"], vx::vec3{1, 2, 3} + q * vx::vec3{1.5f, 0.5f, 4}, what + ": 4 ahead, 1.5 right, 0.5 up");
    const vx::vec3 heading_forward = vx::quat::euler(0, a["heading"].get<float>(), 0).forward();
    expect_near(nlohmann::json::array({heading_forward.x, heading_forward.y, heading_forward.z}), q.forward(),
                what + ": heading of its own forward");
    const vx::vec3 local = inverse(q) * vx::vec3{3, 0, -4};
    expect_near(nlohmann::json::array({a["frame"][0], 0, a["frame"][1]}), local, what + ": offset in its frame");
  }
}

}  // namespace
