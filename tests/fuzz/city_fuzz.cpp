// The city loader on any text: never throws, each problem names the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/city_content.h"
#include "refusal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  level::CityLoad load = level::parseCityContent(text, "city.json");
  fuzzcheck::eachNamesTheFile(load.errors, "city.json");
  return 0;
}
