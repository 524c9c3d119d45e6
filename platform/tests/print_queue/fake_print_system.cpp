// A print system that stands in for the real one's library in tests: the same two calls,
// the same records, and a few queues whose owners set them up in their own way.  Its
// library name is the real one's, so that a process that loads it first is answered by it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Option {
  char* name;
  char* value;
};
struct Dest {
  char* name;
  char* instance;
  int isDefault;
  int optionCount;
  Option* options;
};

struct Queue {
  const char* name;
  const char* instance;  // nullptr: the queue itself
  std::vector<std::pair<const char*, const char*>> options;
};

const std::vector<Queue>& queues() {
  static const std::vector<Queue> all = {
      {"Landscape", nullptr, {{"media", "iso_a5_148x210mm"}, {"orientation-requested", "4"}}},
      {"Portrait", nullptr, {{"orientation-requested", "3"}}},
      {"Plain", nullptr, {{"media", "iso_a4_210x297mm"}, {"sides", "one-sided"}}},
      {"Shared", nullptr, {}},
      {"Shared", "wide", {{"landscape", "true"}}},
      {"Bureau d’été", nullptr, {{"orientation-requested", "landscape"}}},
  };
  return all;
}

int handedOut = 0;
int freed = 0;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) Dest* cupsGetNamedDest(void*, const char* name, const char* instance) {
  for (const Queue& q : queues()) {
    const bool sameInstance = (!q.instance && !instance) || (q.instance && instance && std::strcmp(q.instance, instance) == 0);
    if (!name || std::strcmp(q.name, name) != 0 || !sameInstance) continue;
    auto* dest = static_cast<Dest*>(std::calloc(1, sizeof(Dest)));
    dest->name = strdup(q.name);
    dest->instance = q.instance ? strdup(q.instance) : nullptr;
    dest->optionCount = static_cast<int>(q.options.size());
    dest->options = static_cast<Option*>(std::calloc(q.options.size() + 1, sizeof(Option)));
    for (std::size_t i = 0; i < q.options.size(); ++i)
      dest->options[i] = {strdup(q.options[i].first), strdup(q.options[i].second)};
    ++handedOut;
    return dest;
  }
  return nullptr;
}

__attribute__((visibility("default"))) void cupsFreeDests(int count, Dest* dests) {
  for (int d = 0; d < count; ++d) {
    for (int i = 0; i < dests[d].optionCount; ++i) {
      std::free(dests[d].options[i].name);
      std::free(dests[d].options[i].value);
    }
    std::free(dests[d].options);
    std::free(dests[d].name);
    std::free(dests[d].instance);
    ++freed;
  }
  std::free(dests);
}

// What the test asks of the stand-in: the queues it handed out and the ones given back.
__attribute__((visibility("default"))) int fakePrintSystemHandedOut() { return handedOut; }
__attribute__((visibility("default"))) int fakePrintSystemFreed() { return freed; }

}  // extern "C"
