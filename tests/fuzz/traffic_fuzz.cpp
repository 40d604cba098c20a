// The traffic loader on any text, against the game's own city: never throws, each problem
// names the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/city_content.h"
#include "refusal.h"
#include "traffic/traffic_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const level::CityLoad city = level::loadCityContent(HW_ASSETS_DIR "/city/city.json");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  traffic::TrafficLoad load = traffic::parseTrafficContent(text, "traffic.json", city.content);
  fuzzcheck::eachNamesTheFile(load.errors, "traffic.json");
  return 0;
}
