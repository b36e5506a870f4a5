// The .NET side of the play-session log's peer check: the runtime's own XmlSerializer reads and
// writes "Sessions.xml" through stand-in classes of the log's records.
//
//   mono SessionsPeer.exe read FILE    -> one line per session: its values, floats in round-trip form
//   mono SessionsPeer.exe write FILE   -> writes the fixed log below as the game's platform would

using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using System.Xml;
using System.Xml.Serialization;

[XmlRoot("All_sessions")]
public class Sessions
{
    [XmlArray("Sessions")]
    [XmlArrayItem("Session")]
    public List<Session> SessionsList = new List<Session>();
}

public class Session
{
    [XmlAttribute("Session_number")] public int SessionNumber;
    [XmlAttribute("Time_played")] public float TimePlayed;
    [XmlAttribute("Animals_collected")] public int AnimalsCollected;
    [XmlAttribute("Tips_used")] public int TipsUsed;
    [XmlAttribute("Window_1_completed")] public bool Window1Completed;
    [XmlAttribute("Window_2_completed")] public bool Window2Completed;
    [XmlAttribute("Game_completed")] public bool GameCompleted;
}

static class SessionsPeer
{
    static Session Make(int n, float time, int animals, int tips, bool w1, bool w2, bool game)
    {
        return new Session { SessionNumber = n, TimePlayed = time, AnimalsCollected = animals, TipsUsed = tips,
                             Window1Completed = w1, Window2Completed = w2, GameCompleted = game };
    }

    static int Main(string[] args)
    {
        if (args.Length != 2 || (args[0] != "read" && args[0] != "write"))
        {
            Console.Error.WriteLine("usage: SessionsPeer read FILE | SessionsPeer write FILE");
            return 2;
        }
        var serializer = new XmlSerializer(typeof(Sessions));
        try
        {
            if (args[0] == "write")
            {
                var log = new Sessions();
                log.SessionsList.Add(Make(0, 2f, 3, 0, true, false, false));
                log.SessionsList.Add(Make(1, 1f / 60f, 0, 4, false, true, false));
                log.SessionsList.Add(Make(2, 16777216f, 1, 1, true, true, true));
                log.SessionsList.Add(Make(3, 10000000f, 0, 0, false, false, false));
                using (var stream = File.Create(args[1]))
                using (var writer = new XmlTextWriter(stream, null))
                {
                    writer.Formatting = Formatting.Indented;
                    writer.Indentation = 2;
                    serializer.Serialize(writer, log);
                }
                return 0;
            }
            Sessions read;
            using (var stream = File.OpenRead(args[1]))
                read = (Sessions)serializer.Deserialize(stream);
            var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
            stdout.NewLine = "\n";
            foreach (Session s in read.SessionsList)
                stdout.WriteLine(string.Join(" ", s.SessionNumber.ToString(CultureInfo.InvariantCulture),
                                             s.TimePlayed.ToString("R", CultureInfo.InvariantCulture),
                                             s.AnimalsCollected.ToString(CultureInfo.InvariantCulture),
                                             s.TipsUsed.ToString(CultureInfo.InvariantCulture),
                                             s.Window1Completed, s.Window2Completed, s.GameCompleted));
            stdout.Flush();
            return 0;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(".NET refused " + args[1] + ": " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
