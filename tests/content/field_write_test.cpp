// Writing one field of a live component from JSON: values decode as in content files, references find
// live objects by scene path, and a value that does not fit leaves the field exactly as it was.
#include "engine/content/field_write.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/dump.h"
#include "engine/content/instantiate.h"
#include "tests/content/test_components.h"

namespace vx::content_test {
namespace {

// Sets single fields of a live turret from JSON text and reads them back with dump_field. A case
// names the field, the text and either the expected dump or a part of the error, and one test body
// serves all three suites: plain values, references and lists. Every case starts from a newly
// built rig, so no write can affect another. The prefab comes from a process-wide in-memory
// database that SetUp installs and TearDown removes.
constexpr const char* rig_json = R"({"name": "rig",
  "components": [{"type": "turret", "ammo": 3, "muzzle": "@barrel", "targets": ["@barrel"], "ids": [1, 2]}],
  "children": [{"name": "barrel", "components": [{"type": "sight"}]}]})";

// `after` is in the form a dump uses, which can differ from the text written: "#00ff00" comes back
// as [0, 1, 0, 1], and "@barrel" as "@/rig/barrel".
struct write_case {
  const char* field;
  const char* text;
  /// The field's dump afterwards, or null when the write must fail.
  const char* after;
  /// For a failing write: a part of the message.
  const char* error = "";
};

class FieldWriteTest : public testing::TestWithParam<write_case> {
 protected:
  void SetUp() override {
    auto db = memory_assets();
    db->add_text("prefabs/rig.json", rig_json);
    // Installed for the whole process because write_field takes no database argument, while fields
    // such as `sound` accept asset references.
    install_assets(std::move(db));
  }
  // Drops the in-memory database, so later tests in the same process do not find this rig.
  void TearDown() override { install_assets(nullptr); }
  runtime world;
};

TEST_P(FieldWriteTest, StoresWhatFitsAndRefusesTheRestUntouched) {
  const write_case& c = GetParam();
  game_object& rig = instantiate(world, *assets().get<prefab>("rig"));
  turret& t = *rig.get_component<turret>();
  // The result is used without a null check, so each case must name a field that turret really
  // declares.
  const field_desc& field = *t.type().find_field(c.field);
  // Taken before the write, so a refused write can be compared with the state it started from.
  const std::string before = dump_field(t, field);
  if (c.after) {
    write_field(t, field, c.text);
    // Both sides are parsed first, so spacing and number format do not matter here.
    EXPECT_EQ(nlohmann::json::parse(dump_field(t, field)), nlohmann::json::parse(c.after));
    return;
  }
  try {
    write_field(t, field, c.text);
    // Does not end the test, so the check for an unchanged field still runs after an unexpected
    // success.
    ADD_FAILURE() << "wrote " << dump_field(t, field);
  } catch (const field_write_error& e) {
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
  }
  // Compares the dumps as plain text: after a refused write not even the formatting may differ.
  EXPECT_EQ(dump_field(t, field), before);
}

// Refusals come from different stages: "{" is not complete JSON, 2.5 is valid JSON but no whole
// number, and "prefab:bang" is a well-formed reference of the wrong kind for a clip field.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldWriteTest,
    testing::Values(write_case{"ammo", "7", "7"}, write_case{"ammo", "2.5", nullptr, "ammo: expected a whole number"},
                    write_case{"ammo", "{", nullptr, "is not one JSON value"}, write_case{"range", "0.25", "0.25"},
                    write_case{"label", R"("two words")", R"("two words")"},
                    write_case{"label", "5", nullptr, "expected a string"}, write_case{"aim", "[1, 2, 3]", "[1, 2, 3]"},
                    write_case{"aim", "[1, 2]", nullptr, "[x, y, z]"},
                    write_case{"tint", R"("#00ff00")", "[0, 1, 0, 1]"},
                    write_case{"facing", "[0, 90, 0]", "[0, 90, 0]"},
                    write_case{"sound", R"("clip:bang")", R"("clip:bang")"},
                    write_case{"sound", R"("prefab:bang")", nullptr, "an asset reference \"clip:name\""}));

// Relative paths start at the object holding the turret: "@." is the rig and "@barrel" its child,
// while "@/rig" searches the scene's roots. A component field also accepts a bare object and takes
// the component that fits, so `scope` finds the sight on "@barrel" but fails on "@.", where there
// is only a turret. An object field refuses a reference that names a component.
INSTANTIATE_TEST_SUITE_P(References, FieldWriteTest,
                         testing::Values(write_case{"muzzle", "null", "null"},
                                         write_case{"muzzle", R"("@.")", R"("@/rig")"},
                                         write_case{"muzzle", R"("@/rig")", R"("@/rig")"},
                                         write_case{"muzzle", R"("@/nowhere")", nullptr, "no root object \"nowhere\""},
                                         write_case{"muzzle", R"("@barrel:sight")", nullptr, "names a component"},
                                         write_case{"scope", R"("@barrel")", R"("@/rig/barrel:sight")"},
                                         write_case{"scope", R"("@/rig/barrel:sight")", R"("@/rig/barrel:sight")"},
                                         write_case{"scope", R"("@.")", nullptr, "has no component that fits"},
                                         write_case{"pivot", R"("@barrel")", R"("@/rig/barrel")"},
                                         write_case{"targets", R"(["@.", null])", R"(["@/rig", null])"}));

// A list that fails part of the way keeps its old items: decoding finishes before anything is stored.
INSTANTIATE_TEST_SUITE_P(Lists, FieldWriteTest,
                         testing::Values(write_case{"ids", "[4, 5, 6]", "[4, 5, 6]"},
                                         write_case{"ids", R"([4, "x", 6])", nullptr, "ids[1]"},
                                         write_case{"targets", R"(["@.", "@/missing"])", nullptr, "targets[1]"}));

}  // namespace
}  // namespace vx::content_test
