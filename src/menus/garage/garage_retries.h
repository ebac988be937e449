#pragma once
// The garage's actions that a shortage offer may try again after a sale.
namespace ls {
void RegisterGarageRetries();
}
