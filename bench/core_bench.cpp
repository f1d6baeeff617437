// Message dispatch by name against a direct virtual call, and tag look-ups among many objects.
#include <benchmark/benchmark.h>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace {

// Times the ways one float can reach a component: a message sent by a prebuilt name, two names in
// turn, a name passed as a string on each send, and a virtual call through a base pointer. These
// four benchmarks build the same five-component object, so their timings differ by the call path
// and not by the scene. The tag benchmarks fill a world of their own with 10000 objects before
// timing starts, then search it for one tag.
class damage_receiver_base : public vx::behaviour {
 public:
  virtual void take_damage(float amount) = 0;
};

class damage_receiver final : public damage_receiver_base {
  VX_COMPONENT(damage_receiver)
 public:
  float total = 0;
  void take_damage(float amount) override { total += amount; }
  void damage_is(float amount) { total += amount; }
};
void damage_receiver::describe(vx::type_builder<damage_receiver>& t) {
  t.message<&damage_receiver::damage_is>("damage_is");
}

class bystander : public vx::behaviour {
  VX_COMPONENT(bystander)
 public:
  void other() {}
};
void bystander::describe(vx::type_builder<bystander>& t) { t.message<&bystander::other>("other"); }

struct five_components {
  vx::runtime world;
  // Initialised from world, so world must stay declared above it.
  vx::game_object& target = world.create_object("soldier");
  damage_receiver* receiver = nullptr;
  five_components() {
    // The receiver goes in third, with two bystanders on each side that register only "other".
    target.add_component<bystander>();
    target.add_component<bystander>();
    receiver = &target.add_component<damage_receiver>();
    target.add_component<bystander>();
    target.add_component<bystander>();
  }
};

void send_message_float_to_five_components(benchmark::State& state) {
  five_components f;
  const vx::name damage_is("damage_is");
  for (auto _ : state) f.world.send_message(f.target, damage_is, 1.0f);
  benchmark::DoNotOptimize(f.receiver->total);
}
BENCHMARK(send_message_float_to_five_components);

// Two names in turn, so the per-object cache of the last receivers never hits.
void send_message_alternating_names(benchmark::State& state) {
  five_components f;
  const vx::name damage_is("damage_is"), other("other");
  // One iteration makes two sends, so halve its time before comparing it with the single-send
  // benchmarks.
  for (auto _ : state) {
    f.world.send_message(f.target, damage_is, 1.0f);
    f.world.send_message(f.target, other);
  }
  benchmark::DoNotOptimize(f.receiver->total);
}
BENCHMARK(send_message_alternating_names);

void send_message_by_string_each_time(benchmark::State& state) {
  five_components f;
  for (auto _ : state) f.world.send_message(f.target, "damage_is", 1.0f);
  benchmark::DoNotOptimize(f.receiver->total);
}
BENCHMARK(send_message_by_string_each_time);

void direct_virtual_call(benchmark::State& state) {
  five_components f;
  damage_receiver_base* base = f.receiver;
  // Hides where the pointer came from; otherwise the compiler could see the final class behind it
  // and inline the call.
  benchmark::DoNotOptimize(base);
  for (auto _ : state) {
    base->take_damage(1.0f);
    // Forces total to be written to memory on each pass, so the additions cannot be folded into
    // one.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(f.receiver->total);
}
BENCHMARK(direct_virtual_call);

void find_all_with_tag_50_of_10000(benchmark::State& state) {
  vx::runtime world;
  const vx::name tag("enemy_soldier");
  for (int i = 0; i < 10000; ++i) {
    vx::game_object& o = world.create_object("o");
    // Tags objects 0, 200, 400 and so on up to 9800, which makes 50.
    if (i % 200 == 0) o.set_tag(tag);
  }
  // Declared outside the loop so its storage can be reused from one search to the next.
  std::vector<vx::game_object*> found;
  for (auto _ : state) {
    world.find_all_with_tag(tag, found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(find_all_with_tag_50_of_10000);

void find_all_with_tag_returning_vector(benchmark::State& state) {
  vx::runtime world;
  const vx::name tag("enemy_soldier");
  for (int i = 0; i < 10000; ++i) {
    vx::game_object& o = world.create_object("o");
    if (i % 200 == 0) o.set_tag(tag);
  }
  // Here each iteration also pays for creating and destroying the result vector.
  for (auto _ : state) benchmark::DoNotOptimize(world.find_all_with_tag(tag));
}
BENCHMARK(find_all_with_tag_returning_vector);

}  // namespace
