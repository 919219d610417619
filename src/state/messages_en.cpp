// The main program's message table in English: entries 0-3 the About box, 4-18 fixed
// texts and blank pads, 19-287 the texts that the other languages translate (entry n is
// line n - 18 of the third-language file). Reserved entries are empty and keep their place.
#include "state/messages.h"

namespace quorvel::state {

// clang-format off
const std::array<std::string_view, kMessageCount> EnglishMessageTable = {
    "Quorvel",  // 0
    "Contract bridge against the computer",  // 1
    "Version 13.30",  // 2
    "Made by the Quorvel developers",  // 3
    "Start Auction",  // 4
    "Next Board",  // 5
    "&Private Score",  // 6
    "&Recorded Score",  // 7
    "Hand records of the Closed Room are saved to ",  // 8
    "Not Finished",  // 9
    "Please start the next board",  // 10
    "Please choose\rConnect from the Network menu\rto start One Hand Play",  // 11
    " - Network Guest",  // 12
    "Free Play",  // 13
    "Free Bid",  // 14
    "                                                             ",  // 15
    "                                                                                ",  // 16
    "                         ",  // 17
    "          ",  // 18
    "Error: ",  // 19
    "Memory allocate error.",  // 20
    "  file not found.",  // 21
    "  file format error.",  // 22
    "There are no data. Please install tournament data.",  // 23
    "Can not load auction and play records.",  // 24
    "Please choose",  // 25
    "NewSession from the menu bar",  // 26
    "to start a new session",  // 27
    "  Please wait",  // 28
    "  until the host player starts",  // 29
    "  a new session",  // 30
    "Please choose",  // 31
    "Connect from the Network menu",  // 32
    "to start a network play",  // 33
    "",  // 34 reserved
    "",  // 35 reserved
    "",  // 36 reserved
    "",  // 37 reserved
    "",  // 38 reserved
    "",  // 39 reserved
    "&NewSession",  // 40
    "&Practice",  // 41
    "&2-Team Match",  // 42
    "&3-Team Match...",  // 43
    "P&airs Tournament...",  // 44
    "Load P&BN Files...",  // 45
    "&Review Hand Records...",  // 46
    "&Follow Hand Records...",  // 47
    "P&lay Hand Records...",  // 48
    "E&xit",  // 49
    "&Automatic Deal",  // 50
    "&Restricted Deal...",  // 51
    "&Load Hand from File...",  // 52
    "&Continuation of the Last Session",  // 53
    "&Records",  // 54
    "About This &Session...",  // 55
    "Save &Hands...",  // 56
    "Save Hand &Records...",  // 57
    "&View Hand Records...",  // 58
    "Print H&ands...",  // 59
    "Print Hand R&ecords...",  // 60
    "&Printer Setup...",  // 61
    "&Actions",  // 62
    "&Hint",  // 63
    "&Undo",  // 64
    "Review &Auction...",  // 65
    "&Review Play...",  // 66
    "C&laim",  // 67
    "C&oncede",  // 68
    "Start &Free Play",  // 69
    "Re&bid",  // 70
    "Re&play",  // 71
    "&Next Board",  // 72
    "&Select Board...",  // 73
    "Cancel && &Expose",  // 74
    "Set &Contract...",  // 75
    "&Score",  // 76
    "&Last Board",  // 77
    "&Private Score",  // 78
    "&Recorded Score",  // 79
    "&Traveling Score",  // 80
    "&Ranking Sheet",  // 81
    "&View Closed Room Play",  // 82
    "&Original Score",  // 83
    "&Bidding",  // 84
    "&Convention Card",  // 85
    "&Summary",  // 86
    "Bidding &Information",  // 87
    "&Bidding System Browser",  // 88
    "Next Bidding &Rules",  // 89
    "&How to Change Bidding Systems",  // 90
    "&Options",  // 91
    "&Player Mode...",  // 92
    "&Change Seat...",  // 93
    "Show &All Hands",  // 94
    "&Level...",  // 95
    "&Bidding Aggressiveness...",  // 96
    "S&ignals...",  // 97
    "2-&Team Match Options...",  // 98
    "&Others...",  // 99
    "&Save Option Settings",  // 100
    "Show Action B&uttons",  // 101
    "Net&work",  // 102
    "&Network Settings...",  // 103
    "&Save Network Settings",  // 104
    "&Open Network Play...",  // 105
    "C&lose Network Play",  // 106
    "&Connect...",  // 107
    "&Disconnect",  // 108
    "&Message Board",  // 109
    "&Tools",  // 110
    "&Hand Editor",  // 111
    "&Bidding System Manager",  // 112
    "&Card Selection",  // 113
    "&Install Tournament Data",  // 114
    "&Environment Settings",  // 115
    "",  // 116 reserved
    "&Help",  // 117
    "&Manual Contents",  // 118
    "&Quick Start",  // 119
    "Changing &Bidding Systems",  // 120
    "&Network Play",  // 121
    "",  // 122 reserved
    "&Troubleshooting",  // 123
    "&Updated Modules",  // 124
    "&Ordering Information",  // 125
    "&About...",  // 126
    "Hint",  // 127
    "Undo",  // 128
    "Review Auction...",  // 129
    "Review Play...",  // 130
    "Claim",  // 131
    "Concede",  // 132
    "Start Free Play",  // 133
    "Rebid",  // 134
    "Replay",  // 135
    "Next Board",  // 136
    "Select Board...",  // 137
    "Cancel && Expose",  // 138
    "These comments are added to the hand and hand record files when saving.",  // 139
    "Are you sure to start a new session?",  // 140
    "",  // 141 reserved
    "",  // 142 reserved
    "",  // 143 reserved
    "",  // 144 reserved
    "",  // 145 reserved
    "",  // 146 reserved
    "",  // 147 reserved
    "",  // 148 reserved
    "",  // 149 reserved
    "",  // 150 reserved
    "",  // 151 reserved
    "",  // 152 reserved
    "",  // 153 reserved
    "",  // 154 reserved
    "DP : Doubleton=1, Singleton=3, Void=5",  // 155
    "       if total is not zero, deduct one point.",  // 156
    "O = The restrictions are satisfied,   X = Not satisfied",  // 157
    "Hand record file format error.",  // 158
    "Hand file format error.",  // 159
    "Could not open the Team Match file.",  // 160
    "Could not open the Pair Match file.",  // 161
    "Team Match File format error.",  // 162
    "Pair Match File format error.",  // 163
    "Log File format error.",  // 164
    "Declarer's claim was rejected.",  // 165
    "Declarer's claim was accepted.",  // 166
    "Declarer claimed to cash ",  // 167
    "all remaining tricks.",  // 168
    "Will you accept the claim?",  // 169
    "Declarer's concession was rejected.",  // 170
    "Declarer's concession was accepted.",  // 171
    "Declarer conceded ",  // 172
    "all remaining tricks.",  // 173
    "Will you accept the concession?",  // 174
    "Results of the selected tournament",  // 175
    "will be erased. Are you sure to erase?",  // 176
    "Computer's recommended call is  ",  // 177
    "Computer's recommended play is  ",  // 178
    "Alerted by network",  // 179
    "player. Please ask",  // 180
    "for more information",  // 181
    "using Message Board.",  // 182
    "Please call after waiting 10 seconds.",  // 183
    "Thinking...",  // 184
    "Hit Enter key or click a mouse button.",  // 185
    "Illegal call",  // 186
    "Illegal play",  // 187
    "Computer does not accept your claim. Continue please.",  // 188
    "Computer does not accept your concession. Continue please.",  // 189
    "Hand record file is empty.",  // 190
    "Hand file is empty.",  // 191
    "The number of boards in the hand file exceeds 32.",  // 192
    "The number of boards in the hand record file exceeds 32.",  // 193
    "Could not open the file.",  // 194
    "The comments will be replaced by new comments.",  // 195
    "To save a file using PBN format, specify .PBN for the file name extension.",  // 196
    "Closed Room play can not be saved directly as a PBN file.",  // 197
    "Do you play as declarer?",  // 198
    "Recorded call is ",  // 199
    "Do you follow the recorded call?",  // 200
    "Recorded contract is ",  // 201
    "Will you play the recorded contract?",  // 202
    "Declarer claims in recorded play. Will you claim?",  // 203
    "Declarer concedes in recorded play. Do you concede?",  // 204
    "Recorded play is ",  // 205
    "Do you follow the recorded play?",  // 206
    "Current board is not finished.",  // 207
    "You have not played out the selected board.",  // 208
    "Are you sure you want to show the Closed Room play?",  // 209
    "Please wait until previous Closed Room play is interrupted.",  // 210
    "If this message is still displayed after waiting a few minutes,",  // 211
    "please click the following button.",  // 212
    "Closed Room is still playing. If you exit now, the results will be discarded.",  // 213
    "Are you sure to exit?",  // 214
    "You can continue this",  // 215
    "session after quitting.",  // 216
    "Played out: ",  // 217
    "Results:    ",  // 218
    "This board is already played out. If you continue to play,",  // 219
    "your score of this board will be changed.",  // 220
    "Duplicate score cannot be saved to the disk.",  // 221
    "Board no. error.",  // 222
    "Vulnerability error.",  // 223
    "Dealer error.",  // 224
    "Unsuspected end of file.",  // 225
    "Illegal character.",  // 226
    "Duplicate cards.",  // 227
    "Suit is too long.",  // 228
    "Not enough cards.",  // 229
    "Illegal distribution.",  // 230
    "Random number seed must be an integer.",  // 231
    "Phone number format error.",  // 232
    "There must be one Host Player on the",  // 233
    "network. Others are called Guest Player.",  // 234
    "Cards will be displayed by characters because the screen size is 640x480 dots",  // 235
    "The PBN file contains no result.",  // 236
    "The PBN file contains one result per board.",  // 237
    "The PBN file contains two results per board.",  // 238
    "\"ScoreTable\" tag was found but ignored.",  // 239
    "Some boards have two results, but ignored.",  // 240
    "Over 32 boards were ignored.",  // 241
    "You have played out all boards.",  // 242
    "You have played out:",  // 243
    "<== Click the button to erase the result you played.",  // 244
    " does not respond.",  // 245
    "Do you want to retry or",  // 246
    "cancel the connection?",  // 247
    "Host player does not respond.",  // 248
    "Do you want to retry or",  // 249
    "cancel the connection?",  // 250
    "Cannot write to the network folder.",  // 251
    "Host player already exists in the network.",  // 252
    "Current host player started at ",  // 253
    "Do you wish to become host player?",  // 254
    " is still in the network.",  // 255
    "Are you sure to close Network Play?",  // 256
    "Are you sure to disconnect?",  // 257
    "Network Play is not opened.",  // 258
    "Four players already exist in the network.",  // 259
    "Network Play was closed.",  // 260
    " has connected now.",  // 261
    "New player is kept waiting until starting new session.",  // 262
    "<Please wait a moment.>",  // 263
    "Sending hand data ...",  // 264
    "Receiving hand data ...",  // 265
    "Waiting for network response ...",  // 266
    "<Connection failed.>",  // 267
    "<Connection successfully completed.>",  // 268
    "Initial Settings:",  // 269
    "'ACBL Club Series: Five Card Majors' is initially chosen",  // 270
    "for each side system. To change the bidding systems, choose",  // 271
    "Tools -> Bidding System Manager from the menu bar.",  // 272
    "Defenders' Signals are: King from AK, 4th Best, Top from xxx, etc.",  // 273
    "To change Signals, choose Options -> Signals from the menu bar.",  // 274
    "Play Level is 3, and you need 0.5GHz CPU power to play smoothly.",  // 275
    "To change Play Level, choose Options -> Level from the menu bar.",  // 276
    "The small aquamarine circle displayed above your cards is the",  // 277
    "cursor which selects a card. Use the arrow keys to move the cursor.",  // 278
    "To hide this cursor, choose Options -> Others from the menu bar, and",  // 279
    "reset the check of the 'Use the Keyboard to Play a Card' option.",  // 280
    "The Sound setting is On. To turn off the sound, choose Tools ->",  // 281
    "Environment Settings from the menu bar, and choose Sounds Off.",  // 282
    "For more information, please read Quick Start of Online Help.",  // 283
    "Show this message each time.",  // 284
    "Attention: play is slow when the computers cache the network folder's listing.",  // 285
    "                Mount it on each computer with the option actimeo=0.",  // 286
    "This is not an opening leader's card",  // 287
    "Play Level is %1, and you need %2 CPU power to play smoothly.",  // 288
    "Play Level is 0: the computer plays double dummy.",  // 289
    "Defenders' Signals are: %1, etc.",  // 290
    "Defenders' Signals are: %1; %2.",  // 291
    "You play a card with the mouse; no cursor is shown above your cards.",  // 292
    "To select a card with a cursor moved by the arrow keys, choose",  // 293
    "Options -> Others from the menu bar, and check the",  // 294
    "'Use the Keyboard to Play a Card' option.",  // 295
    "The Sound setting is Off. To turn on the sound, choose Tools ->",  // 296
    "Environment Settings from the menu bar, and choose Sounds On.",  // 297
    "The small aquamarine bar that marks one of your cards is the",  // 298
};
// clang-format on

}  // namespace quorvel::state
