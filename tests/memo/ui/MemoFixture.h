/*
 * Test program folder for the memo and friends windows. The constructor writes four short WAV
 * files, named as the interface sounds, into the folder of TTestProgram. WriteMemos and
 * WriteFriends save tables under the file names the windows load, with MergeChangeLog so the rows
 * are stored as plain data. Sounds() turns the played paths recorded by the test sound service
 * into bare file names for comparing in order.
 */
#pragma once

#include "memo/MemoTables.h"
#include "storage/ClientDataSet.h"

#include "TestServices.h"

#include <string>
#include <vector>

// A program folder for the memo and friends windows: the interface sounds and the tables.
struct TMemoProgram : TTestProgram {
    // Fields the UI tests set; the title is taken from Memo, and SystemCheck defaults to false.
    struct TMemo {
        std::string Group, Memo, Url, Area;
        bool SystemCheck = false;
    };
    struct TFriend {
        std::string Name, MainName, Guild, Server;
    };

    TMemoProgram() {
        // The explicit length 16 keeps the embedded null bytes, which the C-string constructor
        // would stop at.
        const std::string wav("RIFF\x24\0\0\0WAVEfmt ", 16);
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            dir.Write(std::string(name) + ".wav", wav);
    }

    void WriteMemos(const std::vector<TMemo>& memos) {
        TClientDataSet table(MemoTableFields());
        table.CreateDataSet();
        for (const TMemo& m : memos) {
            table.Append();
            table.FieldByName("MemoGroup").SetAsString(m.Group);
            table.FieldByName("MemoMemo").SetAsString(m.Memo);
            // The title is the text before the first '\r'. With no '\r', find returns npos and
            // substr keeps the whole text.
            table.FieldByName("MemoTitle").SetAsString(m.Memo.substr(0, m.Memo.find('\r')));
            table.FieldByName("httpUrl").SetAsString(m.Url);
            table.FieldByName("MapAreaName").SetAsString(m.Area);
            table.FieldByName("SystemCheck").SetAsBoolean(m.SystemCheck);
            // The flags and font size 8 are written explicitly, so every row holds set values
            // rather than empty fields.
            table.FieldByName("MapAlwaysDisplays").SetAsBoolean(false);
            table.FieldByName("URLIEOpen").SetAsBoolean(false);
            table.FieldByName("FontSize").SetAsInteger(8);
            table.Post();
        }
        table.MergeChangeLog();
        table.SaveToFile(dir.Path() + "YorraPDAMemo17.xml");
    }

    void WriteFriends(const std::vector<TFriend>& friends) {
        TClientDataSet table(AddressTableFields());
        table.CreateDataSet();
        for (const TFriend& f : friends) {
            table.Append();
            table.FieldByName("Name").SetAsString(f.Name);
            table.FieldByName("MainName").SetAsString(f.MainName);
            table.FieldByName("Guild").SetAsString(f.Guild);
            table.FieldByName("ServerName").SetAsString(f.Server);
            table.Post();
        }
        table.MergeChangeLog();
        table.SaveToFile(dir.Path() + "YorraPDAAddres4.xml");
    }

    // The sounds played, by file name without folder.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const std::string& path : sound.played)
            names.push_back(path.substr(path.find_last_of('/') + 1));
        return names;
    }
};
