// What reading the game's content costs: the city is read at every level start. nlohmann's
// own parse of city.json as the baseline, then the content reader, the whole city load with
// its checks, and the same from the file on disk. Target: a good city within ~20 % of
// nlohmann's parse plus its checks, and well under a millisecond.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game-state/truck_catalog.h"
#include "level/city_content.h"
#include "platform/engine/assets.h"
#include "platform/engine/bounded_file.h"
#include "platform/engine/content_reader.h"
#include "platform/engine/log.h"

namespace {

std::string cityPath() { return engine::assetPath("city/city.json"); }
std::string cityText() { return engine::readBoundedFile(cityPath()).bytes; }

void NlohmannParseOnly(benchmark::State& state) {
  const std::string text = cityText();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(NlohmannParseOnly)->Unit(benchmark::kMicrosecond);

void ContentReaderParse(benchmark::State& state) {
  const std::string text = cityText();
  for (auto _ : state) {
    engine::ContentFile file(text, "city.json");
    benchmark::DoNotOptimize(file.parsed());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ContentReaderParse)->Unit(benchmark::kMicrosecond);

void CityParseAndCheck(benchmark::State& state) {
  const std::string text = cityText();
  for (auto _ : state) {
    level::CityLoad load = level::parseCityContent(text, "city.json");
    if (!load.ok()) state.SkipWithError("the shipped city was refused");
    benchmark::DoNotOptimize(load.content.levels.size());
  }
}
BENCHMARK(CityParseAndCheck)->Unit(benchmark::kMicrosecond);

void CityLoadFromDisk(benchmark::State& state) {
  const std::string path = cityPath();
  for (auto _ : state) benchmark::DoNotOptimize(level::loadCityContent(path).content.levels.size());
}
BENCHMARK(CityLoadFromDisk)->Unit(benchmark::kMicrosecond);

void TruckCatalogFromDisk(benchmark::State& state) {
  const std::string path = engine::assetPath("trucks.json");
  for (auto _ : state) benchmark::DoNotOptimize(gamestate::loadTruckCatalog(path).trucks.size());
}
BENCHMARK(TruckCatalogFromDisk)->Unit(benchmark::kMicrosecond);

// A city file whose every building is wrong: the cost of collecting many problems.
void CityWithManyProblems(benchmark::State& state) {
  nlohmann::json city = nlohmann::json::parse(cityText());
  for (auto& b : city["buildings"]) b["colour"] = {2, 2, 2};
  const std::string text = city.dump(1);
  std::size_t problems = 0;
  for (auto _ : state) problems = level::parseCityContent(text, "city.json").errors.size();
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(CityWithManyProblems)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::setEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
