#pragma once
// The main menu's actions that a shortage offer may try again after a sale.
namespace ls {
void RegisterMenuRetries();
}
