// The .NET side of the saved game file: the same class serialised with BinaryFormatter, so the
// tests can compare bytes with what the game writes and read each other's files.
//   write LIST        each line: OUT<TAB>12 field values in file order -> OUT
//   read LIST         each line: IN -> prints "IN<TAB>OK<TAB>12 values" or "IN<TAB>ERROR<TAB>reason"
//   write-string OUT IN   serialises the UTF-8 text of IN as a System.String
//   read-string IN OUT    deserialises a System.String from IN into OUT as UTF-8
using System;
using System.Globalization;
using System.IO;
using System.Numerics;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Game {

public class GameDatas {
    [Serializable]
    public class SavedDatas {
        public uint lastApplicationLaunchTime;
        public uint consecutiveDaysLaunches;
        public uint lastApplicationQuitTime;
        public uint firstApplicationLaunchTime;
        public uint sessionCount;
        public uint lifetimeCollect;
        public uint lifetimeRewardedShown;
        public bool GDPRConsent;
        public int rateboxShown;
        public BigInteger coins;
        public BigInteger xp;
        public int level = 1;
    }
}

public static class SavedDatasPeer {
    static readonly CultureInfo Invariant = CultureInfo.InvariantCulture;

    static GameDatas.SavedDatas Parse(string[] v) {
        var d = new GameDatas.SavedDatas();
        d.lastApplicationLaunchTime = uint.Parse(v[0], Invariant);
        d.consecutiveDaysLaunches = uint.Parse(v[1], Invariant);
        d.lastApplicationQuitTime = uint.Parse(v[2], Invariant);
        d.firstApplicationLaunchTime = uint.Parse(v[3], Invariant);
        d.sessionCount = uint.Parse(v[4], Invariant);
        d.lifetimeCollect = uint.Parse(v[5], Invariant);
        d.lifetimeRewardedShown = uint.Parse(v[6], Invariant);
        d.GDPRConsent = v[7] == "1";
        d.rateboxShown = int.Parse(v[8], Invariant);
        d.coins = BigInteger.Parse(v[9], Invariant);
        d.xp = BigInteger.Parse(v[10], Invariant);
        d.level = int.Parse(v[11], Invariant);
        return d;
    }

    static string Format(GameDatas.SavedDatas d) {
        return string.Join("\t", new string[] {
            d.lastApplicationLaunchTime.ToString(Invariant), d.consecutiveDaysLaunches.ToString(Invariant),
            d.lastApplicationQuitTime.ToString(Invariant), d.firstApplicationLaunchTime.ToString(Invariant),
            d.sessionCount.ToString(Invariant), d.lifetimeCollect.ToString(Invariant),
            d.lifetimeRewardedShown.ToString(Invariant), d.GDPRConsent ? "1" : "0",
            d.rateboxShown.ToString(Invariant), d.coins.ToString(Invariant), d.xp.ToString(Invariant),
            d.level.ToString(Invariant) });
    }

    public static int Main(string[] args) {
        var formatter = new BinaryFormatter();
        switch (args.Length > 0 ? args[0] : "") {
        case "write":
            foreach (var line in File.ReadAllLines(args[1])) {
                var parts = line.Split('\t');
                var values = new string[12];
                Array.Copy(parts, 1, values, 0, 12);
                using (var f = File.Create(parts[0])) formatter.Serialize(f, Parse(values));
            }
            return 0;
        case "read":
            foreach (var file in File.ReadAllLines(args[1])) {
                try {
                    using (var f = File.OpenRead(file)) {
                        var d = (GameDatas.SavedDatas)formatter.Deserialize(f);
                        Console.Out.Write(file + "\tOK\t" + Format(d) + "\n");
                    }
                } catch (Exception e) {
                    Console.Out.Write(file + "\tERROR\t" + e.GetType().Name + ": " +
                                      e.Message.Replace('\n', ' ').Replace('\t', ' ') + "\n");
                }
            }
            return 0;
        case "write-string":
            using (var f = File.Create(args[1]))
                formatter.Serialize(f, File.ReadAllText(args[2], new UTF8Encoding(false)));
            return 0;
        case "read-string":
            using (var f = File.OpenRead(args[1]))
                File.WriteAllText(args[2], (string)formatter.Deserialize(f), new UTF8Encoding(false));
            return 0;
        default:
            Console.Error.WriteLine("usage: write LIST | read LIST | write-string OUT IN | read-string IN OUT");
            return 2;
        }
    }
}

}
