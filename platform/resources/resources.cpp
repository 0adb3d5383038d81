// The registry of compiled resource tables. Tables are searched newest first, so a test can lay
// its own small table over the program's.
#include "platform/resources/resources.h"

#include <vector>

namespace taviro::res {
namespace {

struct Table {
  const Resource* entries;
  int count;
};

std::vector<Table>& Tables() {
  static std::vector<Table> tables;
  return tables;
}

}  // namespace

void RegisterResources(const Resource* table, int count) {
  if (table == nullptr || count <= 0) return;
  std::vector<Table>& tables = Tables();
  for (const Table& known : tables) {
    if (known.entries == table) return;  // registering twice changes nothing
  }
  tables.push_back({table, count});
}

const Resource* FindResource(int type, int id) {
  const std::vector<Table>& tables = Tables();
  for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
    for (int i = 0; i < table->count; ++i) {
      const Resource& entry = table->entries[i];
      if (entry.type == type && entry.id == id) return &entry;
    }
  }
  return nullptr;
}

}  // namespace taviro::res
