// The main window's menu commands that run now: the practice sessions of the NewSession
// menu, Exit, Review Auction, Review Play, Claim and Concede with their action buttons.
// The other commands arrive with their own subsystems and do nothing until then.
#pragma once

namespace quorvel::table {

class TFormMain;

void DealAutomatically1Click();
void DealConditionally1Click();

void ConnectMenuCommands(TFormMain& window);

}  // namespace quorvel::table
