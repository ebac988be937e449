#pragma once
// The ride HUD's actions that a shortage offer may try again after a sale.
namespace ls {
void RegisterHudRetries();
}
