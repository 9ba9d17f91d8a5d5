// data\event\EventPack.txt of any bytes: the packs, every pack played from
// its first to past its last item, and look-ups of packs that do not exist.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "qzllib/QZLEventPackManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/event/EventPack.txt", data, size);

  QZLEventPackManager packs;
  packs.load();
  for (const auto& [index, pack] : packs.getPacks()) {
    require(pack->getPackIndex() == index);
    require(pack->getItemCount() > 0);
    // A pack under a negative number is stored and can never be asked for.
    require(packs.getEventPack(index) == (index < 0 ? nullptr : pack.get()));
    require(packs.getCurrentIndex() == index);

    QZLEventPack& played = *pack;
    require(played.m_bRunning && played.m_nNowIndex == 0);
    std::int32_t steps = 0;
    while (played.get() != nullptr) {
      require(played.get() == played.getItems()[static_cast<std::size_t>(played.m_nNowIndex)].get());
      const bool more = played.next();
      require(more == played.m_bRunning);
      require(++steps <= played.getItemCount());
    }
    require(steps == played.getItemCount());
    require(!played.m_bRunning && played.m_nNowIndex == played.getItemCount());
    require(!played.next());

    played.restart();
    played.m_nNowIndex = -1;
    require(played.get() == nullptr);
    require(played.next());
    require(played.get() == played.getItems()[0].get());
  }
  require(packs.getEventPack(-1) == nullptr);
  require(packs.getCurrentIndex() == -1);

  // Reading again replaces everything with the same packs.
  const std::size_t count = packs.getPacks().size();
  packs.load();
  require(packs.getPacks().size() == count);
  return 0;
}
