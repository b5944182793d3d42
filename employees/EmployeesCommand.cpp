#include "EmployeesCommand.h"

#include "Errors.h"

namespace employees {

// Placeholder until the employees window lands.
TForm2* N3Click(EmployeesHost&) { throw core::Error("Окно сотрудников ещё не готово"); }

}  // namespace employees
