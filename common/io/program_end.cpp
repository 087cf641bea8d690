#include "common/io/program_end.h"

#include <cstdlib>

namespace io {

void ExitProgram::end()
{
    std::exit(0);
}

}  // namespace io
