// Dumping objects as JSON: every reflected field in readable form, and a dump reads back as a prefab
// that builds the same tree.
#include "engine/content/dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/instantiate.h"
#include "tests/content/test_components.h"

namespace vx::content_test {
namespace {

// Turns live objects back into JSON and checks the text. The fixture registers the rig and the
// shell prefab it refers to; each test instantiates the rig in a new world and dumps it. One test
// reads a dump of the root alone, field by field. The other parses a dump of the whole tree as a
// prefab, builds that and expects the second dump to equal the first, character for character.
constexpr const char* rig_json = R"({"name": "rig", "tag": "Enemy", "layer": 3, "rotation": [0, 90, 0],
  "components": [{"type": "turret", "range": 0.1, "tint": "#ff0000", "muzzle": "@barrel",
                  "scope": "@barrel:sight", "shell": "prefab:shell", "sound": "clip:bang",
                  "targets": ["@barrel", null], "ids": [1, 2]}],
  "children": [{"name": "barrel", "position": [0, 1.5, 0], "active": false,
                "components": [{"type": "sight", "enabled": false, "owner": "@..:turret"}]}]})";

class DumpTest : public testing::Test {
 protected:
  DumpTest() : db(memory_assets()) {
    // The rig's turret names this prefab, so loading the rig fails without it.
    db->add_text("prefabs/shell.json", R"({"components": [{"type": "sight"}]})");
    db->add_text("prefabs/rig.json", rig_json);
  }
  runtime world;
  std::unique_ptr<asset_db> db;
};

TEST_F(DumpTest, ShowsSettingsPoseAndEveryField) {
  game_object& rig = instantiate(world, *db->get<prefab>("rig"));
  std::string text = dump_object(rig);
  // Looks at the raw text because the field is a float: widened to a double, 0.1 would print as
  // 0.10000000149011612.
  EXPECT_NE(text.find("\"range\":0.1,"), std::string::npos) << "floats print as written: " << text;
  auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["name"], "rig");
  EXPECT_EQ(j["tag"], "Enemy");
  EXPECT_EQ(j["layer"], 3);
  EXPECT_EQ(j["active"], true);
  EXPECT_EQ(j["rotation"], nlohmann::json::parse("[0, 90, 0]"));
  // Children are left out unless the second argument of dump_object asks for them.
  EXPECT_FALSE(j.contains("children"));
  const auto& t = j["components"][0];
  EXPECT_EQ(t["type"], "turret");
  EXPECT_EQ(t["enabled"], true);
  // The source says "@barrel", relative to the turret's object; the dump writes the full path from
  // the scene root.
  EXPECT_EQ(t["muzzle"], "@/rig/barrel");
  // The source never sets this field, yet the dump lists it as null.
  EXPECT_EQ(t["pivot"], nullptr);
  EXPECT_EQ(t["scope"], "@/rig/barrel:sight");
  EXPECT_EQ(t["shell"], "prefab:shell");
  EXPECT_EQ(t["sound"], "clip:bang");
  EXPECT_EQ(t["targets"], nlohmann::json::parse(R"(["@/rig/barrel", null])"));
  // The source's "#ff0000" comes back as four numbers, with the alpha it left out filled in as 1.
  EXPECT_EQ(t["tint"], nlohmann::json::parse("[1, 0, 0, 1]"));
  EXPECT_EQ(t["ids"], nlohmann::json::parse("[1, 2]"));
}

TEST_F(DumpTest, ADumpReadsBackAsAPrefabThatBuildsTheSameTree) {
  game_object& rig = instantiate(world, *db->get<prefab>("rig"));
  std::string first = dump_object(rig, true);
  // In a prefab file "@/rig" starts at the file's own root, so the full paths in the dump resolve
  // inside the new tree.
  auto copy = prefab::parse(first, "dump", *db);
  EXPECT_EQ(dump_object(instantiate(world, *copy), true), first);
}

}  // namespace
}  // namespace vx::content_test
