/*
 * Defines the search state that the dialogs fill and the viewer reads.
 */
#include "shell/utility/search/search_state.h"

namespace utility {

SearchState search;

}  // namespace utility
