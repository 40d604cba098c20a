// The truck catalogue loader on any text: never throws, each problem names the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game-state/truck_catalog.h"
#include "refusal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gamestate::TruckCatalog catalog = gamestate::parseTruckCatalog(text, "trucks.json");
  fuzzcheck::eachNamesTheFile(catalog.errors, "trucks.json");
  return 0;
}
