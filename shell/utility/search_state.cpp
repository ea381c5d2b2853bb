#include "shell/utility/search_state.h"

namespace utility {

SearchState search;

}  // namespace utility
