// Bad content: every kind of mistake fails the load with an error naming the file, the object path and
// the field, and nothing is cached from a failed load.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/prefab.h"
#include "tests/content/test_components.h"

namespace vx::content_test {
namespace {

// Gives the loader one faulty prefab after another and checks where each error points. A table row
// holds the JSON, the expected object path and field, and a fragment of the reason; one loop loads
// every row as "bad" in a database of its own and compares the parts of the content_error it
// catches. Two further tests cover faults that cross files: a broken prefab inside another one,
// and a prefab that contains itself.
struct bad_case {
  const char* what;
  const char* json;
  const char* object_path;
  const char* field;
  const char* reason;
};

// Wraps a component list in a prefab "bad" with one child "head" that carries it.
std::string on_head(const std::string& components) {
  // The entry becomes components[0] of "head", which is why rows holding a bare component expect
  // the object path "bad/head".
  return R"({"name": "bad", "children": [{"name": "head", "components": [)" + components + "]}]}";
}

// The field is written in two ways. A value that fails to decode is named by component type and
// field, as in "turret.ammo", next to an object path. A key given twice is placed by its position
// in the JSON, as in "children[0].components[0]", because that fault belongs to the text and not
// to a decoded object. List elements add their index: in ["@.", "@gone"] the second one fails, so
// the field is "turret.targets[1]".
const bad_case bad_cases[] = {
    {"malformed JSON", R"({"name": "bad", "children": [})", "", "", "malformed JSON"},
    {"not an object", R"([1, 2])", "", "", "holds one object"},
    {"unknown type", R"({"type": "laser"})", "bad/head", "components[0].type", "unknown component type \"laser\""},
    {"unknown field", R"({"type": "turret", "amo": 3})", "bad/head", "turret.amo", "no field \"amo\""},
    {"string for an int", R"({"type": "turret", "ammo": "ten"})", "bad/head", "turret.ammo", "whole number"},
    {"fraction for an int", R"({"type": "turret", "ammo": 2.5})", "bad/head", "turret.ammo", "whole number"},
    {"string for a float", R"({"type": "turret", "range": "far"})", "bad/head", "turret.range", "a number"},
    {"number for a bool", R"({"type": "turret", "armed": 1})", "bad/head", "turret.armed", "true or false"},
    {"short vector", R"({"type": "turret", "aim": [1, 2]})", "bad/head", "turret.aim", "[x, y, z]"},
    {"bad colour", R"({"type": "turret", "tint": "#12345z"})", "bad/head", "turret.tint", "colour"},
    {"no such child", R"({"type": "turret", "muzzle": "@nose"})", "bad/head", "turret.muzzle", "no child \"nose\""},
    {"above the root", R"({"type": "turret", "muzzle": "@../.."})", "bad/head", "turret.muzzle", "is a root"},
    {"no such root", R"({"type": "turret", "muzzle": "@/other"})", "bad/head", "turret.muzzle", "no root object"},
    {"component absent", R"({"type": "turret", "scope": "@.:sight"})", "bad/head", "turret.scope", "has no sight"},
    {"component of the wrong type", R"({"type": "turret", "scope": "@.:turret"})", "bad/head", "turret.scope",
     "does not fit"},
    {"unknown component type in a reference", R"({"type": "turret", "scope": "@.:laser"})", "bad/head", "turret.scope",
     "unknown component type"},
    {"component named for an object field", R"({"type": "turret", "muzzle": "@.:turret"})", "bad/head", "turret.muzzle",
     "names a component"},
    {"reference without @", R"({"type": "turret", "muzzle": "head"})", "bad/head", "turret.muzzle",
     "expected a reference"},
    {"bad list element", R"({"type": "turret", "targets": ["@.", "@gone"]})", "bad/head", "turret.targets[1]",
     "no child \"gone\""},
    {"missing prefab", R"({"type": "turret", "shell": "prefab:nowhere"})", "bad/head", "turret.shell",
     "prefabs/nowhere.json"},
    {"asset of another kind", R"({"type": "turret", "shell": "clip:bang"})", "bad/head", "turret.shell",
     "\"prefab:name\""},
    {"asset the loader lacks", R"({"type": "turret", "sound": "clip:missing"})", "bad/head", "turret.sound",
     "found nothing"},
    {"unknown object key", R"({"name": "bad", "children": [{"name": "head", "positon": [0, 0, 0]}]})", "bad/head",
     "positon", "unknown key"},
    {"bad pose", R"({"name": "bad", "rotation": [0, "up", 0]})", "bad", "rotation", "Euler angles"},
    {"override a prefab instance may not carry",
     R"({"name": "bad", "children": [{"prefab": "good", "components": []}]})", "bad/good", "components",
     "may set only"},
    {"number beyond the double range", R"({"name": "bad", "scale": [1e400, 1, 1]})", "", "", "number overflow"},
    {"key given twice", R"({"name": "bad", "tag": "a", "tag": "b"})", "", "", "\"tag\" appears twice"},
    {"field given twice", R"({"type": "turret", "ammo": 1, "ammo": 2})", "", "children[0].components[0]",
     "\"ammo\" appears twice"},
    {"two children of one name", R"({"name": "bad", "children": [{"name": "head"}, {"name": "head"}]})", "bad",
     "children", "two children are named \"head\""},
    {"an instance named like its sibling", R"({"name": "bad", "children": [{"name": "good"}, {"prefab": "good"}]})",
     "bad", "children", "two children are named \"good\""},
};

TEST(ContentErrors, NameTheFileTheObjectPathAndTheField) {
  for (const bad_case& c : bad_cases) {
    SCOPED_TRACE(c.what);
    // A new database for each row, so that nothing loaded or added for one row can affect the
    // next.
    auto db = memory_assets();
    // Gives the rows that nest "good" a prefab that loads, so they fail on the override or the
    // name clash and not on a missing file. The sight makes it more than an empty object.
    db->add_text("prefabs/good.json", R"({"components": [{"type": "sight"}]})");
    // A bare component entry goes onto the child "head"; anything else is the whole file.
    std::string text = std::string_view(c.json).starts_with(R"({"type")") ? on_head(c.json) : c.json;
    db->add_text("prefabs/bad.json", text);
    try {
      db->get<prefab>("bad");
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "loaded without an error";
    } catch (const content_error& e) {
      // The file is named by its path below the content root, although the prefab was asked for by
      // its short name.
      EXPECT_EQ(e.file(), "prefabs/bad.json");
      EXPECT_EQ(e.object_path(), c.object_path);
      EXPECT_EQ(e.field(), c.field);
      // Only a fragment has to match, so the rest of the wording can change freely; file, path and
      // field above must match exactly.
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
      // The full message must carry all three parts too, since code that only prints what() has
      // nothing else to locate the mistake with.
      for (const std::string& part : {e.file(), e.object_path(), e.field()})
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    // A failed load must leave no entry behind, or a later get would return a result for a file
    // that never loaded.
    EXPECT_FALSE(db->is_loaded("prefab:bad"));
  }
}

TEST(ContentErrors, AFaultInsideANestedPrefabNamesThatFileAndWhoNeededIt) {
  auto db = memory_assets();
  // The fault sits one level down: loading "outer" loads "broken", and that one names a component
  // type that does not exist.
  db->add_text("prefabs/broken.json", R"({"name": "broken", "components": [{"type": "laser"}]})");
  db->add_text("prefabs/outer.json", R"({"name": "outer", "children": [{"prefab": "broken"}]})");
  try {
    db->get<prefab>("outer");
    FAIL() << "loaded without an error";
  } catch (const content_error& e) {
    // File, path and field describe the innermost fault, the place that has to be edited, and not
    // the file that was asked for.
    EXPECT_EQ(e.file(), "prefabs/broken.json");
    EXPECT_EQ(e.object_path(), "broken");
    EXPECT_EQ(e.field(), "components[0].type");
    // The reason adds who needed the broken file: the outer file, the object path in it and the
    // field. The last part of "outer/broken" is the nested instance, which takes the prefab's name
    // because its entry gives none.
    EXPECT_NE(e.reason().find("needed by prefabs/outer.json: outer/broken: prefab"), std::string::npos) << e.what();
  }
}

TEST(ContentErrors, APrefabContainingItselfIsAnErrorNotARecursion) {
  auto db = memory_assets();
  // Loading "loop" needs "loop" while it is still being loaded. The loader has to notice this;
  // otherwise each level would start another load until the stack ran out.
  db->add_text("prefabs/loop.json", R"({"name": "loop", "children": [{"prefab": "loop"}]})");
  try {
    db->get<prefab>("loop");
    FAIL() << "loaded without an error";
  } catch (const content_error& e) {
    EXPECT_NE(std::string(e.what()).find("refers to itself"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vx::content_test
